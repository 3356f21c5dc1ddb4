#pragma once
// How a floating text moves: a value v runs linearly from 0 to 1 over the text's life; at v the text is
// at height v × 2.5 × 4 + 10 × layer + 6 over the character (in the text's own units, which the figure
// scales to the world) and at alpha sin((1 − v) × π/2), so it rises steadily and fades ever faster.
#include <cstdint>

namespace cryptmoor {

struct FloatingTextMotion {
  static constexpr float FADING_TIME = 2.5f;
  static constexpr float VERTICAL_OFFSET = 6.0f;
  static constexpr float MOVING_SPEED = 4.0f;
  static constexpr float LAYER_OFFSET = 10.0f;

  // How far a text spawned at `spawnTime` is through its life at `now` (0..1).
  static float Progress(double spawnTime, double now);
  static float Alpha(float v);
  static float Height(float v, int32_t layer);
};

}  // namespace cryptmoor
