/*
 * Serves made-up glyphs whose sizes follow from the pixel size alone, so layout tests can work out
 * widths by hand. Glyphs are created on first request, given real space in the atlas they share
 * with the sprites, and cached.
 */
#pragma once
// Fixed font metrics for layout tests: every glyph is half an em wide, spaces a quarter.
#include "platform/draw/FontSource.h"

#include <map>

namespace cryptmoor::platform::fakes {

class FakeFonts : public FontSource {
 public:
  explicit FakeFonts(TextureAtlas& atlas) : atlas(atlas) {}
  const GlyphInfo& Glyph(FontFace, char32_t cp, int px, bool bold) override {
    // The character itself is left out, apart from being a space or not: "a" and "b" share one
    // entry and one region.
    auto key = std::make_tuple(cp == U' ', px, bold);
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    GlyphInfo g;
    g.advance = Advance(FontFace::Body, cp, px, bold);
    if (cp != U' ') {
      g.width = g.advance;
      g.height = px * 0.7f;
      g.top = -g.height;
      // The extra pixel makes room for a fraction: at 7 px the width is 3.5 and the region 4.
      g.region = atlas.Allocate(int(g.width) + 1, int(g.height) + 1);
    }
    // Callers get a reference into the map; std::map keeps it valid when more glyphs are added.
    return glyphs[key] = g;
  }
  float Advance(FontFace, char32_t cp, int px, bool bold) override {
    return cp == U' ' ? px * 0.25f : px * 0.5f + (bold ? 1.0f : 0.0f);
  }
  float Ascender(FontFace, int px) override { return px * 0.8f; }
  float LineHeight(FontFace, int px) override { return px * 1.25f; }

 private:
  TextureAtlas& atlas;
  std::map<std::tuple<bool, int, bool>, GlyphInfo> glyphs;
};

}  // namespace cryptmoor::platform::fakes
