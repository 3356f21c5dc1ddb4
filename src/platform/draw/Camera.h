#pragma once
// An orthographic camera: `size` is half the visible height in world units, `viewport` the part of the
// window it draws into (0..1, origin bottom-left), `cullingMask` the render layers it shows. Full-screen
// effects and the shake belong to the camera whose picture they change.
#include "platform/draw/CameraShake.h"
#include "platform/draw/Color.h"
#include "platform/draw/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cryptmoor::platform {

struct ScreenEffects {
  float blur = 0.0f;         // radius in pixels; 0 off
  float grayscale = 0.0f;    // 0..1
  float twirl = 0.0f;        // angle in degrees; 0 off
  float twirlRadius = 0.5f;  // fraction of the viewport's shorter side
  float vignette = 0.0f;     // intensity 0..1

  bool Any() const { return blur > 0 || grayscale > 0 || twirl != 0 || vignette > 0; }
  bool operator==(const ScreenEffects&) const = default;
};

class Camera {
 public:
  std::string name;
  bool enabled = true;
  Vec2 position{0, 0};
  float size = 540.0f;
  float rotation = 0.0f;
  Rect viewport{0, 0, 1, 1};
  uint32_t cullingMask = 0xFFFFFFFFu;
  int depth = 0;  // lower draws first
  std::optional<Color> clearColor;
  ScreenEffects effects;
  CameraShake shake;

  // Window pixels the camera draws into (y downwards), rounded to whole pixels.
  Rect PixelRect(Vec2 screen) const;
  // Pixels per world unit.
  float PixelsPerUnit(Vec2 screen) const;
  // World → window pixels, shake included.
  Affine WorldToScreen(Vec2 screen) const;
  Vec2 ScreenToWorld(Vec2 pixel, Vec2 screen) const { return WorldToScreen(screen).Inverse().Apply(pixel); }
  // World rectangle that can be seen (a bound: with rotation it is the box around the view).
  Rect VisibleWorld(Vec2 screen) const;
  bool Shows(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};

}  // namespace cryptmoor::platform
