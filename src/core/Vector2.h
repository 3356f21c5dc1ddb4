#pragma once
// Scene positions. Core shares the platform's 2D vector so tweens and drawing take them as they are.
#include "platform/Vec2.h"

namespace cryptmoor {

using Vector2 = platform::Vec2;

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace cryptmoor
