#include "roulette/RouletteSector.h"

#include "core/GameText.h"
#include "core/TermKeys.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cryptmoor {

namespace {

constexpr float HALF = RouletteSector::CIRCLE_SIZE / 2.0f;

// The square's border at every 45° from the top-left corner, counter-clockwise, back to the start: wedge j
// of a fan runs from point j − 1 to point j.
constexpr Vector2 BORDER[] = {{0, 512},   {0, 256},   {0, 0},     {256, 0}, {512, 0},
                              {512, 256}, {512, 512}, {256, 512}, {0, 512}};

float NormalizedAngle(float degrees) {
  float angle = std::fmod(degrees, 360.0f);
  return angle < 0.0f ? angle + 360.0f : angle;
}

}  // namespace

Color RouletteSector::ShiftValue(Color color, int32_t delta) {
  const int32_t value = std::max({color.r, color.g, color.b});
  const int32_t target = std::clamp(value + delta, 0, 255);
  if (value == 0) {
    // Black has no hue to keep: it lightens to a grey.
    const auto grey = static_cast<uint8_t>(target);
    return {grey, grey, grey, color.a};
  }
  // Scaling every channel by the same factor keeps hue and saturation and sets the largest to the target.
  const float factor = static_cast<float>(target) / static_cast<float>(value);
  auto scale = [factor](uint8_t channel) {
    return static_cast<uint8_t>(std::clamp(std::lround(static_cast<float>(channel) * factor), 0L, 255L));
  };
  return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

Color RouletteSector::CaptionColor(Color color, bool gain) {
  return ShiftValue(color, gain ? GAIN_CAPTION_LIGHTEN : LOSS_CAPTION_LIGHTEN);
}

std::string RouletteSector::CaptionText(float probabilityDelta) {
  if (probabilityDelta == 0.0f) return {};
  return (probabilityDelta > 0.0f ? "+" : "") + GameText().Decimal(probabilityDelta, "0.#") + "%";
}

void RouletteSector::Init(float degreeIn, float offsetDegree, Color colorIn, const std::string& imageIn,
                          float probabilityDelta, Vector2 imageSize) {
  degree = degreeIn;
  offset = offsetDegree;
  change = probabilityDelta;
  const bool gain = probabilityDelta > 0.0f;
  captionShown = probabilityDelta != 0.0f;
  captionText = CaptionText(probabilityDelta);
  captionFontSize = gain ? GAIN_FONT_SIZE : LOSS_FONT_SIZE;
  captionColor = CaptionColor(colorIn, gain);

  visible = true;
  image = imageIn;
  rotation = -offsetDegree;
  color = colorIn;
  pictureRotation = imageSize.x > imageSize.y ? 90.0f : 0.0f;

  Generate(degree);

  imageHolderRotation = 45.0f - rotation - degree / 2.0f - offsetDegree;
  // The caption sits on the holder, so it faces the way the holder does on the unturned wheel.
  const float worldAngle = NormalizedAngle(rotation + imageHolderRotation);
  const bool upsideDown = worldAngle > 90.0f && worldAngle < 270.0f;
  captionScale = upsideDown ? Vector2{-1.0f, -1.0f} : Vector2{1.0f, 1.0f};
}

void RouletteSector::Generate(float degreeIn) {
  pictureShown = degreeIn >= MIN_PICTURE_DEGREE;
  if (!pictureShown) HideCaption();

  meshVertices.clear();
  meshTriangles.clear();
  if (degreeIn >= 360.0f) {
    meshVertices = {{0, 0}, {0, CIRCLE_SIZE}, {CIRCLE_SIZE, CIRCLE_SIZE}, {CIRCLE_SIZE, 0}};
    meshTriangles = {0, 1, 2, 0, 2, 3};
    return;
  }

  const int wedges = std::min(8, static_cast<int>(degreeIn / WEDGE_DEGREE));
  const float partial = std::fmod(degreeIn, WEDGE_DEGREE);
  meshVertices.push_back({HALF, HALF});
  for (int j = 0; j <= wedges; ++j) meshVertices.push_back(BORDER[j]);
  for (int j = 1; j <= wedges; ++j) {
    meshTriangles.insert(meshTriangles.end(), {0, static_cast<uint16_t>(j), static_cast<uint16_t>(j + 1)});
  }
  if (partial != 0.0f) {
    // Clockwise from the top-left corner along the top edge: the point at 135° − partial.
    const float radians = (WEDGE_DEGREE - partial) * std::numbers::pi_v<float> / 180.0f;
    meshVertices.push_back({(1.0f - std::tan(radians)) * HALF, CIRCLE_SIZE});
    meshTriangles.insert(meshTriangles.end(), {0, static_cast<uint16_t>(meshVertices.size() - 1), 1});
  }
  // The fan grew counter-clockwise from the corner; turning it back makes one arc that ends there.
  rotation -= WEDGE_DEGREE * static_cast<float>(wedges);
}

std::vector<Vector2> RouletteSector::MeshInUnitSquare() const {
  std::vector<Vector2> unit;
  unit.reserve(meshVertices.size());
  for (const Vector2& v : meshVertices) unit.push_back({v.x / CIRCLE_SIZE, v.y / CIRCLE_SIZE});
  return unit;
}

void RouletteSector::Clear() {
  // Everything goes, the highlight too: a colour saved for one wheel must never come back on the next.
  *this = RouletteSector{};
}

void RouletteSector::HideCaption() {
  captionShown = false;
  captionText.clear();
}

void RouletteSector::ToggleHighlight(bool isOn) {
  if (isOn == highlighted) return;
  if (isOn) {
    previousBackgroundColor = color;
    color = ShiftValue(color, -HIGHLIGHT_DARKEN);
  } else {
    color = previousBackgroundColor;
  }
  highlighted = isOn;
}

void RouletteSector::UpdateLanguage() {
  if (captionShown) captionText = CaptionText(change);
}

std::string RouletteRow::ProbabilityText() const {
  return GameText().Decimal(probability, "0.#") + "%";
}

std::string RouletteRow::QuantityText() const {
  return cardQuantity > 0 ? "x" + std::to_string(cardQuantity) : "-";
}

std::string RouletteRow::NameKey(RoomType type) {
  return TermKeys::RoomTypeName(type);
}

}  // namespace cryptmoor
