/*
 * Computes a floating text's progress, fade and height from its arguments alone, keeping no state;
 * times before the spawn or after the end clamp to 0 or 1.
 */
#include "presentation/visuals/FloatingTextMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cryptmoor {

float FloatingTextMotion::Progress(double spawnTime, double now) {
  return std::clamp(static_cast<float>((now - spawnTime) / FADING_TIME), 0.0f, 1.0f);
}

float FloatingTextMotion::Alpha(float v) {
  return std::sin((1.0f - v) * std::numbers::pi_v<float> / 2.0f);
}

float FloatingTextMotion::Height(float v, int32_t layer) {
  return v * FADING_TIME * MOVING_SPEED + LAYER_OFFSET * static_cast<float>(layer) + VERTICAL_OFFSET;
}

}  // namespace cryptmoor
