#pragma once
// Camera shakes: each one fades in, then out, and wobbles along smooth noise whose speed is its roughness.
// The noise is our own hash, never the game's random generator, so a shake cannot change a dungeon.
#include "platform/Vec2.h"

#include <cstdint>
#include <vector>

namespace cryptmoor::platform {

struct ShakeParams {
  float magnitude = 7.0f;  // screen pixels at full strength
  float roughness = 3.0f;  // noise cycles per second
  float fadeIn = 0.3f;
  float fadeOut = 0.7f;
  Vec2 positionInfluence{1.0f, 0.8f};
  float rotationInfluence = 0.1f;  // degrees per magnitude unit
};

class CameraShake {
 public:
  void ShakeOnce(const ShakeParams& params);
  void Update(float deltaSeconds);
  void Clear() { shakes.clear(); }
  bool Active() const { return !shakes.empty(); }
  Vec2 PositionOffset() const { return offset; }
  float RotationOffset() const { return rotation; }

 private:
  struct Instance {
    ShakeParams params;
    float time = 0;
    float noiseTime = 0;
    uint32_t seed = 0;
  };
  std::vector<Instance> shakes;
  Vec2 offset{0, 0};
  float rotation = 0;
  uint32_t nextSeed = 1;
};

// Smooth 1D value noise in [-1, 1].
float SmoothNoise(float t, uint32_t seed);

}  // namespace cryptmoor::platform
