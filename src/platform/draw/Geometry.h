/*
 * Provides the rectangle and the 2D transform that the drawing code computes with. Rect holds a
 * corner and a size, with y growing towards Bottom; Affine holds a 2x2 matrix and a translation,
 * built by Trs, chained with * and undone by Inverse. Results are returned by value, and no named
 * method changes its object.
 */
#pragma once
// Small 2D value types shared by the scene, the widgets and the batcher.
#include "platform/Vec2.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  bool operator==(const Rect&) const = default;
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Empty() const { return w <= 0 || h <= 0; }
  // Left and top edges count, right and bottom do not, so a point on the border of two adjacent
  // rectangles belongs to only one.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool Overlaps(const Rect& o) const { return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom(); }
  bool Encloses(const Rect& o) const {
    return o.x >= x && o.y >= y && o.Right() <= Right() && o.Bottom() <= Bottom();
  }
  Rect Intersect(const Rect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
  }
  static Rect FromCorners(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o: o is applied first.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis cannot be undone; the result is then the identity.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  bool AxisAligned() const { return b == 0 && c == 0; }

  // Translation, then rotation (degrees, counter-clockwise), then scale, as a node applies them.
  static Affine Trs(Vec2 t, float degrees, Vec2 s) {
    // Skipping sin and cos keeps b and c exactly 0, which AxisAligned tests for.
    if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
    float rad = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
};

}  // namespace cryptmoor::platform
