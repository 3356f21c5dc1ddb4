/*
 * A pair of floats with componentwise arithmetic and Euclidean length; equality compares the
 * components directly, with no tolerance for rounding.
 */
#pragma once
#include <cmath>

namespace cryptmoor::platform {

struct Vec2 {
  float x = 0.0f, y = 0.0f;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float k) const { return {x * k, y * k}; }
  bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

}  // namespace cryptmoor::platform
