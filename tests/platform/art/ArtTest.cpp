#include "platform/art/ArtLibrary.h"
#include "platform/art/FontLibrary.h"
#include "platform/art/IconRasterizer.h"
#include "platform/art/ProceduralTextures.h"
#include "platform/art/SpriteCatalog.h"

#include <gtest/gtest.h>

using namespace cryptmoor::platform;

namespace {
const std::filesystem::path CONTENT = CRYPTMOOR_CONTENT_DIR;

// Icon checks need the npm package that setup-deps installs into the build tree.
bool LoadIconsOrSkip(IconSet& icons) {
  if (icons.Load(IconSet::DefaultDirectory())) return true;
  std::cout << "[  SKIP    ] icon package not installed at " << IconSet::DefaultDirectory().string()
            << " (run scripts/setup-deps)\n";
  return false;
}
}  // namespace

TEST(SpriteCatalogTest, ContentLoadsWithGroupDefaults) {
  SpriteCatalog catalog;
  std::vector<std::string> errors;
  ASSERT_TRUE(catalog.LoadFile(CONTENT / "art" / "sprites.json", &errors)) << (errors.empty() ? "" : errors[0]);
  // A starter set for every kind the screens draw.
  for (const char* group : {"room", "item", "card", "status", "skill", "hero", "enemy", "ui"}) {
    EXPECT_FALSE(catalog.Group(group).empty()) << group;
  }
  EXPECT_EQ(catalog.Group("hero").size(), 6u);
  const SpriteLook* hero = catalog.Find("hero/warrior");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->badge, BadgeShape::Shield);
  EXPECT_GT(hero->outlineWidth, 2.0f);  // heroes stand out more than the rest
  const SpriteLook* room = catalog.Find("room/chapel");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->badge, BadgeShape::Circle);
  EXPECT_EQ(room->outlineWidth, 2.0f);
}

TEST(SpriteCatalogTest, EveryIconNamedByContentExists) {
  IconSet icons;
  if (!LoadIconsOrSkip(icons)) GTEST_SKIP() << "icon package missing";
  EXPECT_GT(icons.Count(), 4000u);
  SpriteCatalog catalog;
  ASSERT_TRUE(catalog.LoadFile(CONTENT / "art" / "sprites.json"));
  for (auto& [id, look] : catalog.All()) EXPECT_TRUE(icons.Has(look.icon)) << id << " -> " << look.icon;
}

TEST(SpriteCatalogTest, DamagedEntriesAreNamedAndSkipped) {
  SpriteCatalog catalog;
  std::vector<std::string> errors;
  const std::string json = R"({"sprites": {
      "ok/a": {"icon": "bed"},
      "bad/colour": {"icon": "bed", "color": "red"},
      "bad/noicon": {"color": "#ffffff"},
      "bad/badge": {"icon": "bed", "badge": {"shape": "hexagon"}},
      "bad/width": {"icon": "bed", "outline": {"width": 99}}}})";
  EXPECT_FALSE(catalog.LoadText(json, "sprites.json", &errors));
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("sprites.json: /sprites/bad/badge/badge/shape"), std::string::npos) << errors[0];
  EXPECT_NE(catalog.Find("ok/a"), nullptr);
  EXPECT_EQ(catalog.Find("bad/noicon"), nullptr);
  EXPECT_FALSE(catalog.LoadText("[1, 2", "x.json", &errors));
}

TEST(IconRasterizerTest, CoverageFollowsThePath) {
  // A square over the left half of the grid.
  RgbaImage img = IconRasterizer::Rasterize(R"(<path fill="currentColor" d="M0 0h256v512H0z"/>)", 32);
  ASSERT_EQ(img.width, 32);
  EXPECT_EQ(img.At(4, 16)[3], 255);
  EXPECT_EQ(img.At(28, 16)[3], 0);
  EXPECT_EQ(img.At(4, 16)[0], 255);  // white: colour is applied later
  EXPECT_TRUE(IconRasterizer::Rasterize("<path d=", 32).Empty());
  EXPECT_TRUE(IconRasterizer::Rasterize("<path/>", 0).Empty());
}

TEST(ArtLibraryTest, RastersInStepsAndCachesThem) {
  TextureAtlas atlas(1024);
  ArtLibrary art(atlas);
  if (!LoadIconsOrSkip(const_cast<IconSet&>(art.Icons()))) GTEST_SKIP() << "icon package missing";
  ASSERT_TRUE(art.LoadCatalog(CONTENT / "art" / "sprites.json"));
  SpriteFrame a = art.Find("hero/warrior", 40), b = art.Find("hero/warrior", 48), c = art.Find("hero/warrior", 100);
  ASSERT_TRUE(a.Valid());
  EXPECT_EQ(a.region.x, b.region.x);  // same step: the cached raster
  EXPECT_EQ(a.region.w, 48);
  EXPECT_EQ(c.region.w, 128);
  EXPECT_EQ(c.width, ArtLibrary::ICON_REFERENCE_SIZE);  // the reference size does not follow the raster
  // A badge is opaque in the middle and transparent in the corners.
  const auto& px = atlas.Pixels(c.region.page);
  auto alpha = [&](int x, int y) {
    return px[(static_cast<size_t>(c.region.y + y) * 1024 + c.region.x + x) * 4 + 3];
  };
  EXPECT_EQ(alpha(64, 64), 255);
  EXPECT_EQ(alpha(1, 1), 0);
  // A bare icon name works too; an unknown id gives a visible placeholder.
  EXPECT_TRUE(art.Find("check-mark", 32).Valid());
  SpriteFrame missing = art.Find("nothing/here", 32);
  EXPECT_TRUE(missing.Valid());
  EXPECT_EQ(missing.region.w, 16);
}

TEST(ProceduralTexturesTest, SurfacesAreOpaqueRepeatableAndFramesSliced) {
  for (auto make : {&ProceduralTextures::Stone, &ProceduralTextures::Wood, &ProceduralTextures::Parchment}) {
    RgbaImage a = make(64, 64, 5), b = make(64, 64, 5), other = make(64, 64, 6);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_NE(a.pixels, other.pixels);
    for (size_t i = 3; i < a.pixels.size(); i += 4) ASSERT_EQ(a.pixels[i], 255);
  }
  for (const std::string& id : ProceduralTextures::Ids()) {
    auto sprite = ProceduralTextures::ById(id);
    ASSERT_TRUE(sprite) << id;
    EXPECT_FALSE(sprite->image.Empty()) << id;
    if (id.rfind("ui/panel", 0) == 0 || id.rfind("ui/button", 0) == 0) {
      EXPECT_GT(sprite->borderL, 0) << id;
      EXPECT_LT(sprite->borderL * 2, sprite->image.width) << id;
    }
  }
  EXPECT_FALSE(ProceduralTextures::ById("ui/unknown"));
}

TEST(FontLibraryTest, BothFacesCoverLatinCyrillicAndHryvnia) {
  TextureAtlas atlas(1024);
  FontLibrary fonts(atlas);
  ASSERT_TRUE(fonts.LoadSystemFonts());
  EXPECT_NE(fonts.PrimaryFile(FontFace::Title, false), fonts.PrimaryFile(FontFace::Body, false));
  for (FontFace face : {FontFace::Body, FontFace::Title}) {
    for (bool bold : {false, true}) {
      for (char32_t cp : {U'A', U'z', U'Ж', U'ї', U'є', U'₴', U'•'}) {
        EXPECT_TRUE(fonts.Covers(face, bold, cp)) << int(face) << " " << bold << " U+" << std::hex << uint32_t(cp);
      }
    }
  }
  const GlyphInfo& g = fonts.Glyph(FontFace::Body, U'₴', 32, false);
  EXPECT_TRUE(g.region.Valid());
  EXPECT_GT(g.advance, 8);
  EXPECT_FLOAT_EQ(fonts.Advance(FontFace::Body, U'₴', 32, false), g.advance);
  EXPECT_FALSE(fonts.Glyph(FontFace::Body, U' ', 32, false).region.Valid());
  EXPECT_GT(fonts.LineHeight(FontFace::Body, 32), 32);
  EXPECT_NE(fonts.PrimaryFile(FontFace::Body, true), fonts.PrimaryFile(FontFace::Body, false));  // a real bold face
}
