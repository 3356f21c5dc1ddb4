/*
 * Sums the running shakes into one position offset and one rotation, recomputed from zero on each
 * Update. Each shake keeps two clocks: plain time drives its fade, and time scaled by roughness
 * walks through the noise.
 */
#include "platform/draw/CameraShake.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform {

namespace {
float Hash(int32_t i, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i) * 374761393u + seed * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / float(0xFFFFFF) * 2.0f - 1.0f;
}
}  // namespace

float SmoothNoise(float t, uint32_t seed) {
  float f = std::floor(t);
  float frac = t - f;
  float s = frac * frac * (3 - 2 * frac);
  int32_t i = static_cast<int32_t>(f);
  return Hash(i, seed) + (Hash(i + 1, seed) - Hash(i, seed)) * s;
}

void CameraShake::ShakeOnce(const ShakeParams& params) {
  shakes.push_back({params, 0, 0, nextSeed});
  // A shake uses three seeds, for x, y and rotation, so its axes do not move in step.
  nextSeed += 3;
}

void CameraShake::Update(float dt) {
  offset = {0, 0};
  rotation = 0;
  for (auto& s : shakes) {
    s.time += dt;
    s.noiseTime += dt * s.params.roughness;
    const auto& p = s.params;
    float fade;
    if (s.time < p.fadeIn) {
      fade = p.fadeIn > 0 ? s.time / p.fadeIn : 1.0f;
    } else {
      // With fadeIn 0.3 and fadeOut 0.7, time 0.65 gives 1 - 0.35 / 0.7 = 0.5.
      fade = p.fadeOut > 0 ? 1.0f - (s.time - p.fadeIn) / p.fadeOut : 0.0f;
    }
    fade = std::clamp(fade, 0.0f, 1.0f);
    float amp = p.magnitude * fade;
    offset.x += SmoothNoise(s.noiseTime, s.seed) * amp * p.positionInfluence.x;
    offset.y += SmoothNoise(s.noiseTime, s.seed + 1) * amp * p.positionInfluence.y;
    rotation += SmoothNoise(s.noiseTime, s.seed + 2) * amp * p.rotationInfluence;
  }
  // Erasing follows the sum, to which an expired shake has already added nothing.
  std::erase_if(shakes, [](const Instance& s) { return s.time >= s.params.fadeIn + s.params.fadeOut; });
}

}  // namespace cryptmoor::platform
