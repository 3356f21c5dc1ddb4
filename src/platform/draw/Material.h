#pragma once
// A material is a shader and its parameters. It is plain data on a renderer, so a dying enemy's dissolve
// value can be tweened like any other field and read by a test without a window.
#include "platform/draw/Color.h"

namespace cryptmoor::platform {

enum class MaterialKind : uint8_t {
  Colourful = 0,  // the normal look: texture × tint, saturation adjustable
  Grayscale = 1,
  Highlight = 2,  // outline or glow drawn around the picture's alpha
  Dissolve = 3,   // pixels vanish where the noise lies under `amount`, with a glowing edge
  Burn = 4,       // like dissolve, with a charred rim and embers
  Doodle = 5,     // hand-drawn wobble: vertices jitter per `phase` step
};

struct Material {
  MaterialKind kind = MaterialKind::Colourful;
  float amount = 0.0f;  // dissolve/burn progress 0..1, grayscale strength, saturation-1 for colourful
  float width = 2.0f;   // outline width in pixels, edge width for dissolve/burn, wobble in pixels
  float phase = 0.0f;   // doodle step, glow pulse
  Color color{1.0f, 0.8f, 0.35f, 1.0f};  // outline, edge or ember colour

  bool operator==(const Material&) const = default;

  static Material Colourful() { return {}; }
  static Material Grayscale(float strength = 1.0f) { return {MaterialKind::Grayscale, strength, 0, 0, {}}; }
  static Material Highlight(Color glow = {1.0f, 0.82f, 0.4f, 1.0f}, float width = 3.0f) {
    return {MaterialKind::Highlight, 1.0f, width, 0, glow};
  }
  static Material Dissolve(float progress, Color edge = {0.55f, 0.9f, 1.0f, 1.0f}) {
    return {MaterialKind::Dissolve, progress, 0.08f, 0, edge};
  }
  static Material Burn(float progress) { return {MaterialKind::Burn, progress, 0.1f, 0, {1.0f, 0.45f, 0.1f, 1.0f}}; }
  static Material Doodle(float phase, float wobble = 1.5f) { return {MaterialKind::Doodle, 0, wobble, phase, {}}; }
};

}  // namespace cryptmoor::platform
