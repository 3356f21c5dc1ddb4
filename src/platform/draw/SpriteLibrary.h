#pragma once
// Sprite ids name pictures; the library turns an id and the pixel size it is drawn at into an atlas region.
// Pictures are rasterized at the size drawn (rounded up to a step), so a zoomed-in icon stays sharp.
#include "platform/draw/TextureAtlas.h"

#include <string>

namespace cryptmoor::platform {

struct SpriteFrame {
  AtlasRegion region;
  // Nine-slice borders in pixels of the region (left, top, right, bottom); all 0 for plain pictures.
  float borderL = 0, borderT = 0, borderR = 0, borderB = 0;
  // Size of the picture in reference pixels, independent of the raster size.
  float width = 0, height = 0;
  bool Valid() const { return region.Valid(); }
};

class SpriteLibrary {
 public:
  virtual ~SpriteLibrary() = default;
  // `pixelSize` is the larger side the sprite covers on screen; 0 means its natural size.
  virtual SpriteFrame Find(const std::string& spriteId, float pixelSize) = 0;
  virtual TextureAtlas& Atlas() = 0;
};

}  // namespace cryptmoor::platform
