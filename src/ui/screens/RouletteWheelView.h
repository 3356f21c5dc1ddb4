#pragma once
// The wheel as the player sees it, drawn from the roulette's state in a world of its own: the room picture
// behind it (the hoped-for type's room, drawn as the floor draws its rooms and dimmed so the wheel reads
// over it), the eight pieces (the white disc tinted with the sector's colour and cut by the piece's mesh
// to its arc), each with its picture and change caption on a holder turned to the arc's middle, the thin
// edges between pieces, the hub, the overlay disc while no type is picked, and the pointer at the top.
// Each tick only what differs from the state is touched, so a wheel at rest costs a few comparisons.
#include "platform/draw/Scene.h"
#include "roulette/Roulette.h"

#include <array>
#include <memory>

namespace cryptmoor {

class FloorView;
namespace platform {
class SpriteCatalog;
}

class RouletteWheelView {
 public:
  // World units of the wheel: the slice sprite's side.
  static constexpr float WHEEL_SIZE = RouletteSector::CIRCLE_SIZE;
  // Where the picture and the caption sit along a piece's middle, from the axis.
  static constexpr float PICTURE_RADIUS = 160.0f;
  static constexpr float CAPTION_RADIUS = 92.0f;
  static constexpr float PICTURE_SIZE = 96.0f;
  static constexpr float POINTER_HEIGHT = 60.0f;
  // The caption sizes (200 for a gain, 120 for a loss) in world units.
  static constexpr float CAPTION_UNITS_PER_SIZE = 0.17f;
  // How much of the room behind shows through the dimming.
  static constexpr float BACKDROP_DIM = 0.45f;

  RouletteWheelView(platform::Scene& scene, int layer, const platform::SpriteCatalog& sprites);
  ~RouletteWheelView();
  RouletteWheelView(const RouletteWheelView&) = delete;
  RouletteWheelView& operator=(const RouletteWheelView&) = delete;

  // True when anything drawn changed.
  bool Sync(const Roulette& roulette, const RouletteLayout& layout);
  platform::Node& Root() { return *root; }
  // The pieces' nodes, for tests.
  const platform::Node& Piece(size_t index) const { return *pieces[index].node; }
  const platform::Node& Wheel() const { return *wheel; }

 private:
  struct PieceNodes {
    platform::Node* node = nullptr;
    platform::Node* holder = nullptr;
    platform::Node* picture = nullptr;
    platform::Node* caption = nullptr;
    platform::Node* edge = nullptr;
  };
  PieceNodes MakePiece(size_t index);
  bool SyncPiece(PieceNodes& nodes, const RouletteSector& piece);

  int layer;
  const platform::SpriteCatalog& sprites;
  platform::Node* root = nullptr;
  platform::Node* backdrop = nullptr;
  platform::Node* dim = nullptr;
  platform::Node* wheel = nullptr;
  platform::Node* shadow = nullptr;
  platform::Node* hub = nullptr;
  platform::Node* block = nullptr;
  platform::Node* pointer = nullptr;
  std::array<PieceNodes, Roulette::SECTORS_POOL_SIZE> pieces;
  std::unique_ptr<FloorView> room;
};

}  // namespace cryptmoor
