/*
 * Turns a widget rectangle into textured rectangles or triangles. Draw works out the tint, the
 * pixel rectangle and the sprite's uv area, then branches on the image type, and each branch cuts
 * the pixels and the uv area in step. Pixel and uv rows run downwards while the radial fan is
 * built with y up, so fan points are flipped when mapped.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform {

Image::Image(std::string name, std::string sprite, Color color)
    : Widget(std::move(name)), spriteId(std::move(sprite)), color(color) {
  raycastTarget = true;
}

float Image::OwnPreferredSize(int axis) const {
  return axis == 0 ? rect.sizeDelta.x : rect.sizeDelta.y;
}

// Walks the edge of the unit square from the origin side. A quarter clockwise from the top gives
// the centre, (0.5, 1), the corner (1, 1) and (1, 0.5), which makes two triangles.
std::vector<Vec2> Image::RadialFan(float amount, int origin, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  std::vector<Vec2> fan{{0.5f, 0.5f}};
  if (amount <= 0) return fan;
  const float startDeg = origin == 1 ? 0.0f : origin == 2 ? 90.0f : origin == 3 ? 180.0f : -90.0f;
  const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
  auto boundary = [](float deg) {
    float r = deg * 3.14159265f / 180.0f;
    float dx = std::cos(r), dy = std::sin(r);
    // Stretches the direction until its larger component is 0.5, which puts the point on the
    // square instead of a circle.
    float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return Vec2{0.5f + dx * t, 0.5f + dy * t};
  };
  fan.push_back(boundary(startDeg));
  // Every corner passed on the way is a vertex, so each triangle spans one straight edge piece.
  const float corners[4] = {45, 135, 225, 315};
  std::vector<float> stops;
  for (int turn = -1; turn <= 1; ++turn) {
    for (float c : corners) {
      float a = c + 360.0f * turn;
      if (clockwise ? (a < startDeg && a > startDeg + sweep) : (a > startDeg && a < startDeg + sweep))
        stops.push_back(a);
    }
  }
  std::sort(stops.begin(), stops.end());
  if (clockwise) std::reverse(stops.begin(), stops.end());
  for (float a : stops) fan.push_back(boundary(a));
  fan.push_back(boundary(startDeg + sweep));
  return fan;
}

void Image::Draw(UiDrawContext& ctx) const {
  Color c = color * stateTint;
  c.a *= ctx.alpha;
  if (c.a <= 0) return;
  Rect px = ctx.ToPixels(computed);
  if (px.Empty()) return;
  SpriteFrame f;
  Rect uv = ctx.out.WhiteUv();
  int page = 0;
  if (!spriteId.empty()) {
    f = ctx.sprites.Find(spriteId, std::max(px.w, px.h));
    // A named sprite that is not found draws nothing, not a flat colour.
    if (!f.Valid()) return;
    uv = f.region.AsRect();
    page = f.region.page;
  }
  const uint32_t packed = c.Packed();
  if (preserveAspect && f.Valid() && f.width > 0 && f.height > 0 && type != ImageType::Sliced) {
    // The smaller ratio fits both sides: a 100x50 sprite in 200x200 pixels gets k = 2 and is drawn
    // 200x100, with 50 left above and below.
    float k = std::min(px.w / f.width, px.h / f.height);
    float w = f.width * k, h = f.height * k;
    px = {px.x + (px.w - w) * 0.5f, px.y + (px.h - h) * 0.5f, w, h};
  }
  if (type == ImageType::Sliced && f.Valid()) {
    float ux = f.width > 0 ? uv.w / f.width : 1, uy = f.height > 0 ? uv.h / f.height : 1;
    float s = borderScale * ctx.scale;
    // Each border gets at most half the rectangle, so opposite borders meet but never overlap: two
    // of 20 in a width of 30 become 15 each. The uv borders stay whole, so corners are squeezed,
    // not cropped.
    float bl = std::min(f.borderL * s, px.w / 2), br = std::min(f.borderR * s, px.w / 2);
    float bt = std::min(f.borderT * s, px.h / 2), bb = std::min(f.borderB * s, px.h / 2);
    const float xs[4] = {px.x, px.x + bl, px.Right() - br, px.Right()};
    const float ys[4] = {px.y, px.y + bt, px.Bottom() - bb, px.Bottom()};
    const float us[4] = {uv.x, uv.x + f.borderL * ux, uv.Right() - f.borderR * ux, uv.Right()};
    const float vs[4] = {uv.y, uv.y + f.borderT * uy, uv.Bottom() - f.borderB * uy, uv.Bottom()};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !fillCenter) continue;
        Rect d{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        // When the borders use up the whole width or height, the middle pieces are empty.
        if (d.Empty()) continue;
        ctx.out.Rectangle(d, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, packed, page, material);
      }
    }
    return;
  }
  if (type == ImageType::Filled) {
    float a = std::clamp(fillAmount, 0.0f, 1.0f);
    if (a <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
      auto fan = RadialFan(a, fillOrigin, fillClockwise);
      auto toPx = [&](Vec2 q) { return Vec2{px.x + q.x * px.w, px.Bottom() - q.y * px.h}; };
      auto toUv = [&](Vec2 q) { return Vec2{uv.x + q.x * uv.w, uv.Bottom() - q.y * uv.h}; };
      for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 p[3] = {toPx(fan[0]), toPx(fan[i]), toPx(fan[i + 1])};
        const Vec2 t[3] = {toUv(fan[0]), toUv(fan[i]), toUv(fan[i + 1])};
        ctx.out.Triangle(p, t, packed, page, material);
      }
      return;
    }
    Rect d = px, u = uv;
    if (fillMethod == FillMethod::Horizontal) {
      // The uv area shrinks by the same share, so the bar uncovers the picture instead of
      // squashing it.
      d.w = px.w * a;
      u.w = uv.w * a;
      // Filling from the right moves the start: a rectangle from 10 to 210 at 0.25 is drawn from
      // 160, 50 wide.
      if (fillOrigin == 1) d.x = px.Right() - d.w, u.x = uv.Right() - u.w;
    } else {
      d.h = px.h * a;
      u.h = uv.h * a;
      // Pixel y grows downwards, so a bar rising from the bottom starts above the lower edge by
      // its own height.
      if (fillOrigin == 0) d.y = px.Bottom() - d.h, u.y = uv.Bottom() - u.h;
    }
    ctx.out.Rectangle(d, u, packed, page, material);
    return;
  }
  ctx.out.Rectangle(px, uv, packed, page, material);
}

}  // namespace cryptmoor::platform
