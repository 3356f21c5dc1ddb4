#pragma once
// The game's own painters: room interiors, the rock between rooms, passages, frames, light, the roulette's
// slice and pointer, and the characters' paper-doll parts. Each is a named function of its parameters
// (content/art/sprites.json, "paint" and "params"), drawn with cairo and our own hash noise, so a picture
// is the same on every machine and never touches the game's random generator.
#include "platform/art/IconSet.h"
#include "platform/art/RgbaImage.h"
#include "platform/art/SpriteCatalog.h"

#include <functional>
#include <string>
#include <vector>

namespace cryptmoor::platform {

class Painters {
 public:
  using Fail = std::function<void(const std::string& path, const std::string& what)>;

  static const std::vector<std::string>& Names();
  static bool Has(const std::string& paint);
  // Reads the look's parameters the way painting will and reports unknown or wrong ones.
  static void Check(const SpriteLook& look, const std::string& path, const Fail& fail);
  // Paints `look` at w × h pixels; empty when the painter is unknown.
  static RgbaImage Paint(const SpriteLook& look, int w, int h, const IconSet& icons,
                         const SpriteCatalog* catalog = nullptr);
  // The largest raster (longer side, pixels) a painter's pictures are made at; beyond it they are scaled,
  // which keeps the atlas bounded when a room fills the screen.
  static int MaxRaster(const std::string& paint);
};

}  // namespace cryptmoor::platform
