#include "FakeFonts.h"
#include "platform/draw/Color.h"
#include "platform/draw/TextLayout.h"
#include "platform/draw/TextureAtlas.h"

#include <gtest/gtest.h>

using namespace cryptmoor::platform;

namespace {
struct Fixture {
  TextureAtlas atlas{512};
  fakes::FakeFonts fonts{atlas};
};
}  // namespace

TEST(TextLayoutTest, WrapsAtWordsAndBreaksLongWords) {
  Fixture f;
  TextStyle s;
  s.pixelSize = 20;  // 10 px per letter, 5 px per space, lines 25 px
  s.wrap = true;
  struct Case {
    const char* text;
    float width;
    int lines;
  };
  const Case cases[] = {
      {"aaa bbb", 0, 1},                           // no box: one line
      {"aaa bbb", 65, 1},                          // 6 letters + 1 space = 65 fits exactly
      {"aaa bbb", 64, 2},    {"aaaaaaaa", 30, 3},  // a word longer than the box is cut
      {"a\nb\n\nc", 100, 4},                       // forced breaks, an empty line included
  };
  for (const Case& c : cases) {
    auto r = TextLayout::Layout(f.fonts, c.text, s, {c.width, 0});
    EXPECT_EQ(r.lines, c.lines) << c.text << " in " << c.width;
  }
  auto r = TextLayout::Layout(f.fonts, "aaa bbb", s, {64, 0});
  EXPECT_FLOAT_EQ(r.width, 30);  // the trailing space of a wrapped line is not counted
  EXPECT_FLOAT_EQ(r.height, 50);
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
  Fixture f;
  TextStyle s;
  s.pixelSize = 20;
  for (auto [align, x] :
       {std::pair{TextAlign::Left, 0.0f}, std::pair{TextAlign::Center, 35.0f}, std::pair{TextAlign::Right, 70.0f}}) {
    s.align = align;
    s.valign = TextVAlign::Bottom;
    auto r = TextLayout::Layout(f.fonts, "abc", s, {100, 100});
    ASSERT_EQ(r.quads.size(), 3u);
    EXPECT_FLOAT_EQ(r.quads[0].dst.x, x);
    // bottom alignment: the line box (25 px) ends at the bottom, baseline 20 px below its top
    EXPECT_FLOAT_EQ(r.quads[0].dst.Bottom(), 75 + 16);
  }
}

TEST(TextLayoutTest, RichTextBoldAndColour) {
  Fixture f;
  TextStyle s;
  s.pixelSize = 20;
  s.color = Color::White();
  auto chars = TextLayout::Parse("a<b>b</b><color=#ff0000>c</color><i>d", s);
  ASSERT_EQ(chars.size(), 7u);  // a b c < i > d: unknown tags stay text
  EXPECT_FALSE(chars[0].bold);
  EXPECT_TRUE(chars[1].bold);
  EXPECT_EQ(chars[2].color, Color::Rgb8(255, 0, 0));
  EXPECT_EQ(chars[3].codepoint, U'<');
  EXPECT_EQ(chars[6].color, Color::White());
  s.richText = false;
  EXPECT_EQ(TextLayout::Parse("<b>x</b>", s).size(), 8u);
  EXPECT_EQ(TextLayout::StripTags("<b>25 ₴</b>"), "25 ₴");
  // Unbalanced closing tags do not pop the base style.
  s.richText = true;
  auto odd = TextLayout::Parse("</b></color>x", s);
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].color, Color::White());
}

TEST(TextLayoutTest, FitsTheLargestSizeThatFits) {
  Fixture f;
  TextStyle s;
  s.wrap = true;
  // "abcd" at size p is 2p wide and 1.25p tall.
  EXPECT_EQ(TextLayout::FitSize(f.fonts, "abcd", s, {100, 100}, 10, 40), 40);
  // Three words wrap onto two lines up to size 14 (lines of 17.5); at 15 they need three.
  EXPECT_EQ(TextLayout::FitSize(f.fonts, "abcd abcd abcd", s, {60, 40}, 10, 40), 14);
  EXPECT_EQ(TextLayout::FitSize(f.fonts, "abcd abcd abcd", s, {60, 5}, 10, 40), 10);  // nothing fits: the minimum
  s.wrap = false;  // a single line must fit the width too
  EXPECT_EQ(TextLayout::FitSize(f.fonts, "abcd", s, {60, 100}, 10, 40), 30);
}

TEST(TextLayoutTest, DecodesUtf8AndRejectsBrokenBytes) {
  EXPECT_EQ(TextLayout::DecodeUtf8("Крипта ₴"), U"Крипта ₴");
  EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3"), U"a\uFFFD");                    // cut off at the end
  EXPECT_EQ(TextLayout::DecodeUtf8("\xE2\x82x"), U"\uFFFD\uFFFDx");          // bad continuation
  EXPECT_EQ(TextLayout::DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
  EXPECT_EQ(TextLayout::EncodeUtf8(U"Ціна: 25 ₴"), "Ціна: 25 ₴");
}

TEST(TextureAtlasTest, RegionsNeverOverlapAndSpillToNewPages) {
  TextureAtlas atlas(256);
  std::vector<AtlasRegion> regions;
  for (int i = 0; i < 40; ++i) regions.push_back(atlas.Allocate(20 + i % 7 * 9, 16 + i % 5 * 11));
  regions.push_back(atlas.WhitePixel());
  EXPECT_GT(atlas.PageCount(), 1);
  for (size_t i = 0; i < regions.size(); ++i) {
    ASSERT_TRUE(regions[i].Valid());
    EXPECT_LE(regions[i].x + regions[i].w, 256);
    EXPECT_LE(regions[i].y + regions[i].h, 256);
    for (size_t j = i + 1; j < regions.size(); ++j) {
      if (regions[i].page != regions[j].page) continue;
      Rect a = regions[i].AsRect(), b = regions[j].AsRect();
      // padded apart, so an outline sampled a few pixels out never reads a neighbour
      Rect grown{a.x - 2, a.y - 2, a.w + 4, a.h + 4};
      EXPECT_FALSE(grown.Overlaps(b)) << i << " and " << j;
    }
  }
  EXPECT_FALSE(atlas.Allocate(300, 10).Valid());
  EXPECT_FALSE(atlas.Allocate(0, 10).Valid());
}

TEST(TextureAtlasTest, ReportsTheChangedAreaOnce) {
  TextureAtlas atlas(128);
  atlas.TakeDirty(0);
  AtlasRegion a = atlas.Allocate(10, 10), b = atlas.Allocate(10, 10);
  std::vector<uint8_t> px(10 * 10 * 4, 200);
  atlas.Write(a, px.data());
  atlas.Write(b, px.data());
  auto dirty = atlas.TakeDirty(a.page);
  ASSERT_TRUE(dirty);
  EXPECT_TRUE(dirty->Encloses(a.AsRect()));
  EXPECT_TRUE(dirty->Encloses(b.AsRect()));
  EXPECT_FALSE(atlas.TakeDirty(a.page));
  EXPECT_EQ(atlas.Pixels(a.page)[(a.y * 128 + a.x) * 4], 200);
}

TEST(ColorTest, ParsesHexFromData) {
  struct Case {
    const char* text;
    Color expected;
  };
  const Color fallback{0.5f, 0.5f, 0.5f, 1};
  const Case cases[] = {{"#ff8000", Color::Rgb8(255, 128, 0)},
                        {"ff8000", Color::Rgb8(255, 128, 0)},
                        {"#ff800080", Color::Rgb8(255, 128, 0, 128)},
                        {"#ff80", fallback},
                        {"#gg0000", fallback},
                        {"", fallback}};
  for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text, fallback), c.expected) << c.text;
}
