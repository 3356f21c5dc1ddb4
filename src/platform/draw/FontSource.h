#pragma once
// What text layout needs from fonts: metrics and the atlas place of each glyph at a pixel size. The art
// library rasterizes real fonts; tests use fixed metrics.
#include "platform/draw/TextureAtlas.h"

#include <cstdint>

namespace cryptmoor::platform {

enum class FontFace { Body = 0, Title = 1 };

struct GlyphInfo {
  float advance = 0;
  // Bitmap placement relative to the pen on the baseline, y downwards.
  float left = 0, top = 0, width = 0, height = 0;
  AtlasRegion region;  // invalid for blank glyphs such as the space
};

class FontSource {
 public:
  virtual ~FontSource() = default;
  virtual const GlyphInfo& Glyph(FontFace face, char32_t codepoint, int pixelSize, bool bold) = 0;
  // Advance only, without putting the glyph into the atlas (used while searching for a size that fits).
  virtual float Advance(FontFace face, char32_t codepoint, int pixelSize, bool bold) = 0;
  virtual float Ascender(FontFace face, int pixelSize) = 0;
  virtual float LineHeight(FontFace face, int pixelSize) = 0;
  virtual float Kerning(FontFace, char32_t, char32_t, int, bool) { return 0.0f; }
};

}  // namespace cryptmoor::platform
