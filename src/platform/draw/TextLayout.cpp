/*
 * Turns UTF-8 text into positioned glyph quads in two stages: Parse decodes it and resolves tags
 * into a bold flag and a colour per character, then Run measures, breaks and places those
 * characters. Layout does both once, while FitSize parses once and repeats only the measuring half
 * of Run at different pixel sizes. No state is kept between calls; metrics and glyph regions are
 * asked from the FontSource each time.
 */
#include "platform/draw/TextLayout.h"

#include <cmath>

namespace cryptmoor::platform {

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the sequence length: 0xE2 >> 4 is 0xE, so three bytes. A
    // stray continuation byte such as 0x80 matches no pattern and gets 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The length test also catches a sequence cut off by the end of the text, so the loop below
    // can index s[i + k] freely.
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Surrogates and values above U+10FFFF are not characters. Only the lead byte is consumed on
    // failure, so decoding resumes at the very next byte: 0xE2 0x41 gives U+FFFD and then 'A'.
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::string TextLayout::EncodeUtf8(std::u32string_view text) {
  std::string out;
  // Each branch puts the top bits in the lead byte and six bits in each following one: U+20AC
  // takes the three-byte branch and becomes E2 82 AC.
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

namespace {
// compare clips to what is left of s, so a prefix longer than the rest is simply unequal. `at`
// must not exceed s.size(), or compare throws.
bool StartsWith(const std::u32string& s, size_t at, std::u32string_view prefix) {
  return s.compare(at, prefix.size(), prefix) == 0;
}
}  // namespace

std::vector<StyledChar> TextLayout::Parse(std::string_view utf8, const TextStyle& style) {
  std::u32string text = DecodeUtf8(utf8);
  std::vector<StyledChar> out;
  out.reserve(text.size());
  // The bottom entry of each stack is the style's own value and is never popped, so back() is
  // valid even after surplus closing tags. Bold and colour have separate stacks, so their tags may
  // overlap without nesting properly.
  std::vector<bool> boldStack{style.bold};
  std::vector<Color> colorStack{style.color};
  for (size_t i = 0; i < text.size(); ++i) {
    if (style.richText && text[i] == U'<') {
      size_t close = text.find(U'>', i);
      // The longest accepted tag, <color=#rrggbbaa>, has its '>' 16 characters after the '<'. A
      // '>' more than 24 away leaves the '<' as ordinary text.
      if (close != std::u32string::npos && close - i <= 24) {
        if (StartsWith(text, i, U"<b>")) {
          boldStack.push_back(true);
          // The loop's own ++i then steps past the '>'.
          i = close;
          continue;
        }
        if (StartsWith(text, i, U"</b>")) {
          if (boldStack.size() > 1) boldStack.pop_back();
          i = close;
          continue;
        }
        if (StartsWith(text, i, U"</color>")) {
          if (colorStack.size() > 1) colorStack.pop_back();
          i = close;
          continue;
        }
        if (StartsWith(text, i, U"<color=")) {
          std::string value = EncodeUtf8(std::u32string_view(text).substr(i + 7, close - i - 7));
          Color parsed = Color::FromHex(value, Color::Clear());
          // Clear doubles as the sign of a failed parse, so fully transparent black has to be
          // recognised by its spelling. On failure the tag falls through and is kept as text.
          if (parsed != Color::Clear() || value == "#00000000") {
            // The tag's alpha is scaled by the style's, so fading the whole text fades its
            // coloured parts too: 0.5 in the tag and 0.5 in the style give 0.25.
            colorStack.push_back(parsed.WithAlpha(parsed.a * style.color.a));
            i = close;
            continue;
          }
        }
      }
    }
    out.push_back({text[i], boldStack.back(), colorStack.back()});
  }
  return out;
}

std::string TextLayout::StripTags(std::string_view utf8) {
  // The default style has richText on, which is what makes Parse drop the tags; its other fields
  // do not affect the result.
  TextStyle plain;
  auto chars = Parse(utf8, plain);
  std::u32string s;
  for (auto& c : chars) s.push_back(c.codepoint);
  return EncodeUtf8(s);
}

TextLayoutResult TextLayout::Run(FontSource& fonts, const std::vector<StyledChar>& chars, const TextStyle& style,
                                 Vec2 box, bool measureOnly) {
  TextLayoutResult result;
  const int px = std::max(1, style.pixelSize);
  std::vector<float> advance(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    advance[i] =
        chars[i].codepoint == U'\n' ? 0.0f : fonts.Advance(style.face, chars[i].codepoint, px, chars[i].bold);
    // Kerning is folded into the advance of the left character of the pair, so line widths and pen
    // positions use the same numbers.
    if (i > 0)
      advance[i - 1] += fonts.Kerning(style.face, chars[i - 1].codepoint, chars[i].codepoint, px, chars[i].bold);
  }

  // Break into lines: [begin, end) ranges, trailing spaces excluded from the width.
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  const bool wrap = style.wrap && box.x > 0;
  size_t begin = 0;
  float x = 0;
  // SIZE_MAX means that the current line has no space to break at yet.
  size_t lastSpace = SIZE_MAX;
  auto widthOf = [&](size_t b, size_t e) {
    while (e > b && (chars[e - 1].codepoint == U' ' || chars[e - 1].codepoint == U'\n')) --e;
    float w = 0;
    for (size_t k = b; k < e; ++k) w += advance[k];
    return w;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t cp = chars[i].codepoint;
    if (cp == U'\n') {
      lines.push_back({begin, i, widthOf(begin, i)});
      // The newline itself belongs to no line, and a text ending in one gets an empty last line:
      // "a\n" counts as two.
      begin = i + 1, x = 0, lastSpace = SIZE_MAX;
      continue;
    }
    // Requiring i > begin puts at least one character on each wrapped line, so a box narrower than
    // a glyph cannot stall the loop. A space never starts a break; it may hang over the edge
    // because widthOf trims it.
    if (wrap && cp != U' ' && x + advance[i] > box.x && i > begin) {
      // Break just after the last space, or inside the word when the line has none.
      size_t breakAt = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
      lines.push_back({begin, breakAt, widthOf(begin, breakAt)});
      begin = breakAt;
      x = 0;
      // The characters between the break and i have moved to the new line, so their advances are
      // counted again there.
      for (size_t k = begin; k < i; ++k) x += advance[k];
      lastSpace = SIZE_MAX;
    }
    if (cp == U' ') lastSpace = i;
    x += advance[i];
  }
  // Runs for empty text as well, so there is at least one line and the size() - 1 below cannot
  // wrap around.
  lines.push_back({begin, chars.size(), widthOf(begin, chars.size())});

  const float ascender = fonts.Ascender(style.face, px);
  const float baseHeight = fonts.LineHeight(style.face, px);
  const float lineHeight = baseHeight * style.lineSpacing;
  result.lines = static_cast<int>(lines.size());
  // Spacing applies between lines only: three lines of height 20 at spacing 1.5 take 2 * 30 + 20 =
  // 80.
  result.height = (lines.size() - 1) * lineHeight + baseHeight;
  for (auto& line : lines) result.width = std::max(result.width, line.width);
  // Half a pixel of tolerance keeps rounding noise from counting as overflow. Width is ignored
  // when wrapping, since long words are split.
  result.overflow =
      (box.y > 0 && result.height > box.y + 0.5f) || (!wrap && box.x > 0 && result.width > box.x + 0.5f);
  if (measureOnly) return result;

  float top = 0;
  if (box.y > 0 && style.valign == TextVAlign::Middle) top = (box.y - result.height) * 0.5f;
  if (box.y > 0 && style.valign == TextVAlign::Bottom) top = box.y - result.height;
  // Without a box width, lines are aligned against the widest one.
  const float areaWidth = box.x > 0 ? box.x : result.width;
  result.quads.reserve(chars.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float penX = 0;
    if (style.align == TextAlign::Center) penX = std::floor((areaWidth - line.width) * 0.5f);
    if (style.align == TextAlign::Right) penX = areaWidth - line.width;
    float baseline = std::round(top + ascender + li * lineHeight);
    for (size_t i = line.begin; i < line.end; ++i) {
      const StyledChar& ch = chars[i];
      if (ch.codepoint == U'\n') continue;
      const GlyphInfo& g = fonts.Glyph(style.face, ch.codepoint, px, ch.bold);
      // A glyph without a picture adds no quad but still moves the pen.
      if (g.region.Valid()) {
        // Only the drawn position is rounded; penX keeps its fraction, so errors do not add up.
        // Advances of 7.4 place pens at 0, 7 and 15.
        result.quads.push_back(
            {{std::round(penX) + g.left, baseline + g.top, g.width, g.height}, g.region, ch.color});
      }
      penX += advance[i];
    }
  }
  return result;
}

TextLayoutResult TextLayout::Layout(FontSource& fonts, std::string_view utf8, const TextStyle& style, Vec2 box) {
  return Run(fonts, Parse(utf8, style), style, box, false);
}

// Binary search over whole sizes, which relies on a text that overflows at one size also
// overflowing at larger ones. For 10 to 40 it probes 25 first, then 33 if that fits.
int TextLayout::FitSize(FontSource& fonts, std::string_view utf8, const TextStyle& style, Vec2 box, int minSize,
                        int maxSize) {
  auto chars = Parse(utf8, style);
  // best starts at the lower bound, which is therefore the answer when no probe fits. A maxSize
  // below minSize is raised to it.
  int lo = std::max(1, minSize), hi = std::max(lo, maxSize), best = lo;
  TextStyle probe = style;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    probe.pixelSize = mid;
    if (!Run(fonts, chars, probe, box, true).overflow) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace cryptmoor::platform
