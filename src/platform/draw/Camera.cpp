/*
 * Maps between world units and window pixels for one camera. PixelRect turns the fractional
 * viewport into whole pixels, PixelsPerUnit takes the zoom from that rectangle's height, and
 * WorldToScreen adds position, rotation and shake. VisibleWorld runs the inverse of that transform
 * over the rectangle's corners, so it follows the shake too.
 */
#include "platform/draw/Camera.h"

#include <cmath>

namespace cryptmoor::platform {

Rect Camera::PixelRect(Vec2 screen) const {
  // Edges are rounded rather than sizes, so viewports sharing an edge meet exactly: two halves of
  // 101 pixels give 0..51 and 51..101.
  float x0 = std::round(viewport.x * screen.x);
  float x1 = std::round((viewport.x + viewport.w) * screen.x);
  float yTop = std::round((1.0f - viewport.y - viewport.h) * screen.y);
  float yBottom = std::round((1.0f - viewport.y) * screen.y);
  return {x0, yTop, x1 - x0, yBottom - yTop};
}

float Camera::PixelsPerUnit(Vec2 screen) const {
  Rect px = PixelRect(screen);
  return size > 0 ? px.h / (2.0f * size) : 1.0f;
}

Affine Camera::WorldToScreen(Vec2 screen) const {
  Rect px = PixelRect(screen);
  float k = PixelsPerUnit(screen);
  Vec2 centre = px.Center();
  // world → view (camera at origin, rotated back) → pixels (y flipped, scaled, centred in the viewport)
  Affine toView = Affine::Trs({0, 0}, -(rotation + shake.RotationOffset()), {1, 1}) *
                  Affine::Trs({-position.x, -position.y}, 0, {1, 1});
  // The y offset is subtracted because a shake upwards in the world means a smaller pixel y.
  Affine toPixels{k, 0, 0, -k, centre.x + shake.PositionOffset().x, centre.y - shake.PositionOffset().y};
  return toPixels * toView;
}

Rect Camera::VisibleWorld(Vec2 screen) const {
  Rect px = PixelRect(screen);
  Affine inv = WorldToScreen(screen).Inverse();
  Vec2 a = inv.Apply({px.x, px.y}), b = inv.Apply({px.Right(), px.y});
  Vec2 c = inv.Apply({px.x, px.Bottom()}), d = inv.Apply({px.Right(), px.Bottom()});
  float l = std::min(std::min(a.x, b.x), std::min(c.x, d.x)), r = std::max(std::max(a.x, b.x), std::max(c.x, d.x));
  float t = std::min(std::min(a.y, b.y), std::min(c.y, d.y)), bt = std::max(std::max(a.y, b.y), std::max(c.y, d.y));
  return {l, t, r - l, bt - t};
}

}  // namespace cryptmoor::platform
