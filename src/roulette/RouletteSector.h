#pragma once
// The drawable state of one wheel piece and of one row of the room list; the renderer reads these.
#include "core/Color.h"
#include "core/Enums.h"
#include "core/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cryptmoor {

struct RouletteSectorInfo {
  RoomType type = RoomType::Unknown;
  Color color;
  std::string image;
  // The picture's width and height as the art draws it; only their ratio matters (a wide picture is laid
  // along the slice). Every shipped picture is square.
  Vector2 imageSize{1.0f, 1.0f};
};

// One piece of the wheel. The slice is the white disc sprite cut by a mesh to an arc and tinted; a holder
// turned to the arc's middle carries the room picture and the caption with the share the piece gained or
// lost. Angles are degrees, counter-clockwise positive, as the wheel's node rotates.
class RouletteSector {
 public:
  // Side of the slice sprite in pixels; its centre is the wheel's axis.
  static constexpr float CIRCLE_SIZE = 512.0f;
  // Narrower slices show neither picture nor caption: they would not fit.
  static constexpr float MIN_PICTURE_DEGREE = 20.0f;
  static constexpr float WEDGE_DEGREE = 45.0f;
  static constexpr int32_t GAIN_FONT_SIZE = 200;
  static constexpr int32_t LOSS_FONT_SIZE = 120;
  // How much brighter (in HSV value, of 255) the caption is than its slice, and how much darker a
  // highlighted slice becomes.
  static constexpr int32_t GAIN_CAPTION_LIGHTEN = 100;
  static constexpr int32_t LOSS_CAPTION_LIGHTEN = 50;
  static constexpr int32_t HIGHLIGHT_DARKEN = 10;

  // Sets the piece up for an arc of `degree` starting `offsetDegree` from the wheel's zero, showing
  // `probabilityDelta` (percent points against the floor's base) as its caption.
  void Init(float degree, float offsetDegree, Color color, const std::string& image, float probabilityDelta,
            Vector2 imageSize = {1.0f, 1.0f});
  // Hidden, unturned and not highlighted: ready for the next wheel.
  void Clear();
  void HideCaption();
  void ToggleHighlight(bool isOn);
  // The caption's text again in the current language (its decimal separator).
  void UpdateLanguage();

  // The colour of a caption over a slice of `color`: brighter for a gain than for a loss.
  static Color CaptionColor(Color color, bool gain);
  // The colour with its HSV value moved by `delta` of 255, hue and saturation kept, clamped to [0, 255].
  static Color ShiftValue(Color color, int32_t delta);
  // "+2%", "-5.6%" or nothing for no change.
  static std::string CaptionText(float probabilityDelta);

  bool visible = false;
  RoomType type = RoomType::Unknown;
  float degree = 0.0f;  // arc of the piece
  float offset = 0.0f;  // where the arc starts, from the wheel's zero
  float change = 0.0f;  // share gained or lost against the floor's base, in percent points
  Color color;          // the slice's tint now (darker while highlighted)
  std::string image;

  // The piece's own rotation: minus the offset, minus the whole wedges the mesh was built round.
  float rotation = 0.0f;
  // The picture holder's rotation inside the piece: its up axis points at the middle of the arc.
  float imageHolderRotation = 0.0f;
  bool pictureShown = false;
  float pictureRotation = 0.0f;  // 90 for a picture wider than tall, so it lies along the slice

  bool captionShown = false;
  std::string captionText;
  int32_t captionFontSize = LOSS_FONT_SIZE;
  Color captionColor;
  // (1, 1) or (-1, -1): a caption that would read upside down is turned round.
  Vector2 captionScale{1.0f, 1.0f};

  // The slice's shape in the sprite's pixels (0..CIRCLE_SIZE, y up), triangles counter-clockwise.
  std::vector<Vector2> meshVertices;
  std::vector<uint16_t> meshTriangles;
  // The same vertices in the sprite's unit square, as a sprite renderer's mesh takes them.
  std::vector<Vector2> MeshInUnitSquare() const;

  bool highlighted = false;
  Color previousBackgroundColor;

 private:
  void Generate(float degree);
};

struct RouletteRow {
  RoomType type = RoomType::Unknown;
  float probability = 0.0f;
  bool hasCard = false;  // the hero holds a room card of this type
  int32_t cardQuantity = 0;
  bool hasSector = false;
  Color color;  // the sector's colour and picture, for the row's background and icon
  std::string image;

  // "12.5%", and "x2" or "-" for the cards of this type.
  std::string ProbabilityText() const;
  std::string QuantityText() const;
  static std::string NameKey(RoomType type);  // the room type's term, "TREASURY"
};

}  // namespace cryptmoor
