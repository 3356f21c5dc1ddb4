#pragma once
// The dungeon's surfaces, generated rather than shipped: stone, wood and parchment tiles, and the
// nine-slice frames of panels, buttons, bars, slots, tabs and fields built from them. Generation uses its
// own hash noise, so it is the same on every machine and never touches the game's random generator.
#include "platform/art/RgbaImage.h"

#include <optional>
#include <string>
#include <vector>

namespace cryptmoor::platform {

struct ProceduralSprite {
  RgbaImage image;
  float borderL = 0, borderT = 0, borderR = 0, borderB = 0;
};

class ProceduralTextures {
 public:
  static RgbaImage Stone(int w, int h, uint32_t seed = 1);
  static RgbaImage Wood(int w, int h, uint32_t seed = 2);
  static RgbaImage Parchment(int w, int h, uint32_t seed = 3);
  // "tex/…" tiles and "ui/…" frames; none for an unknown id.
  static std::optional<ProceduralSprite> ById(const std::string& id);
  static const std::vector<std::string>& Ids();
  // The integer hash all of our noise is made from.
  static uint32_t Hash(int32_t x, int32_t y, uint32_t seed);
  // Fractal value noise in [0, 1], tileable with the given period in pixels.
  static float Noise(float x, float y, uint32_t seed, int period = 1 << 20);
  static float Fbm(float x, float y, uint32_t seed, int octaves, int period = 1 << 20);
};

}  // namespace cryptmoor::platform
