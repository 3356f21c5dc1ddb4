#pragma once
// Lays out a text into glyph quads: rich-text bold and colour tags, line breaks, word wrapping inside a box,
// horizontal and vertical alignment, line spacing, and the search for the largest size that fits.
// Shared by world text meshes and widget texts. Coordinates are pixels, y downwards from the box's top-left.
#include "platform/draw/Color.h"
#include "platform/draw/FontSource.h"
#include "platform/draw/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace cryptmoor::platform {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  FontFace face = FontFace::Body;
  int pixelSize = 24;
  bool bold = false;
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool wrap = false;
  bool richText = true;
  bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
  Rect dst;
  AtlasRegion src;
  Color color;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  float width = 0, height = 0;  // extent of the laid-out lines
  int lines = 0;
  bool overflow = false;  // taller than the box, or wider when not wrapping
};

struct StyledChar {
  char32_t codepoint = 0;
  bool bold = false;
  Color color;
};

class TextLayout {
 public:
  // `box` 0 in a dimension means unbounded there.
  static TextLayoutResult Layout(FontSource& fonts, std::string_view utf8, const TextStyle& style, Vec2 box);
  // Largest whole pixel size in [minSize, maxSize] at which the text fits the box; minSize when none does.
  static int FitSize(FontSource& fonts, std::string_view utf8, const TextStyle& style, Vec2 box, int minSize,
                     int maxSize);
  // Tags: <b>…</b>, <color=#rrggbb[aa]>…</color>. Anything else that looks like a tag stays as text.
  static std::vector<StyledChar> Parse(std::string_view utf8, const TextStyle& style);
  // Invalid sequences become U+FFFD; a text from a file can never make the decoder read past its end.
  static std::u32string DecodeUtf8(std::string_view utf8);
  static std::string EncodeUtf8(std::u32string_view text);
  // Text without its tags (what a screen reader or a length limit counts).
  static std::string StripTags(std::string_view utf8);

 private:
  static TextLayoutResult Run(FontSource& fonts, const std::vector<StyledChar>& chars, const TextStyle& style,
                              Vec2 box, bool measureOnly);
};

}  // namespace cryptmoor::platform
