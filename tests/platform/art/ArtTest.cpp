#include "platform/art/ArtLibrary.h"
#include "platform/art/FontLibrary.h"
#include "platform/art/IconRasterizer.h"
#include "platform/art/PaintKit.h"
#include "platform/art/ProceduralTextures.h"
#include "platform/art/SpriteCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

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
  TextureAtlas atlas(256);
  ArtLibrary art(atlas);  // checks the painters' parameters as it loads
  std::vector<std::string> errors;
  ASSERT_TRUE(art.LoadCatalog(CONTENT / "art" / "sprites.json", &errors)) << (errors.empty() ? "" : errors[0]);
  const SpriteCatalog& catalog = art.Catalog();
  for (const char* group :
       {"rooms", "background", "connections", "items", "heroes", "enemies", "shopkeeper", "armor", "weapons",
        "avatars", "cards", "gold", "statuses", "skills", "achievements", "roulette"}) {
    EXPECT_FALSE(catalog.Group(group).empty()) << group;
  }
  EXPECT_EQ(catalog.Group("avatars").size(), 6u);
  const SpriteLook* room = catalog.Find("rooms/chapel");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->paint, "room");
  EXPECT_EQ(room->size, (Vec2{250, 150}));  // a room covers its cell
  EXPECT_EQ(room->params.value("props", ""), "chapel");
  const SpriteLook* head = catalog.Find("heroes/warrior_head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->anchor, (Vec2{0, 58}));  // the humanoid rig: the neck
  // Armour replaces a hero's parts, so it hangs exactly where they do.
  for (const char* part : {"head", "body", "legs"}) {
    const SpriteLook* worn = catalog.Find(std::string("armor/plate_") + part);
    const SpriteLook* own = catalog.Find(std::string("heroes/goth_") + part);
    ASSERT_TRUE(worn && own) << part;
    EXPECT_EQ(worn->anchor, own->anchor) << part;
    EXPECT_EQ(worn->pivot, own->pivot) << part;
    EXPECT_EQ(worn->size, own->size) << part;
  }
  // An alias is the look it stands for.
  ASSERT_NE(catalog.Find("hero/warrior"), nullptr);
  EXPECT_EQ(catalog.Find("hero/warrior")->paint, "portrait");
}

// Every id the catalog defines draws a real picture: its icon or painter exists, the picture is not
// empty, and no painter asked for an icon the collection lacks.
TEST(SpriteCatalogTest, EverySpriteDrawsARealPicture) {
  TextureAtlas atlas(2048);
  ArtLibrary art(atlas);
  if (!LoadIconsOrSkip(const_cast<IconSet&>(art.Icons()))) GTEST_SKIP() << "icon package missing";
  ASSERT_TRUE(art.LoadCatalog(CONTENT / "art" / "sprites.json"));
  EXPECT_GT(art.Catalog().All().size(), 300u);
  for (auto& [id, look] : art.Catalog().All()) {
    std::string why;
    EXPECT_TRUE(art.Resolves(id, &why)) << id << ": " << why;
    RgbaImage img = art.Render(look, 64);
    ASSERT_FALSE(img.Empty()) << id;
    size_t covered = 0;
    for (size_t i = 3; i < img.pixels.size(); i += 4) covered += img.pixels[i] > 32;
    // Something is drawn (the darkness shade and the slice are fully covered, icons partly).
    EXPECT_GT(covered, img.pixels.size() / 4 / 50) << id;
    // The placeholder is a 16-pixel square; a real picture has the raster size of its look.
    const auto [w, h] = ArtLibrary::RasterSize(look, 64);
    EXPECT_EQ(img.width, w) << id;
    EXPECT_EQ(img.height, h) << id;
  }
  EXPECT_TRUE(paint::MissingIcons().empty()) << *paint::MissingIcons().begin();
  // Through Find too: an atlas frame of the look's own size.
  const SpriteFrame room = art.Find("rooms/kitchen_2", 1000);
  EXPECT_EQ(room.width, 250);
  EXPECT_EQ(room.height, 150);
  EXPECT_EQ(room.region.w, 1024);
}

TEST(SpriteCatalogTest, DamagedEntriesAreNamedAndSkipped) {
  TextureAtlas atlas(256);
  ArtLibrary art(atlas);
  SpriteCatalog& catalog = const_cast<SpriteCatalog&>(art.Catalog());
  std::vector<std::string> errors;
  const std::string json = R"({"sprites": {
      "ok/a": {"icon": "bed"},
      "ok/b": {"alias": "ok/a"},
      "bad/colour": {"icon": "bed", "color": "red"},
      "bad/noicon": {"color": "#ffffff"},
      "bad/badge": {"icon": "bed", "badge": {"shape": "hexagon"}},
      "bad/width": {"icon": "bed", "outline": {"width": 99}},
      "bad/member": {"icon": "bed", "colour": "#ffffff"},
      "bad/painter": {"paint": "mural"},
      "bad/param": {"paint": "room", "params": {"wall": "glass", "props": "chapel", "shine": 3}},
      "bad/alias": {"alias": "ok/none"},
      "nogroup": {"icon": "bed"}}})";
  EXPECT_FALSE(catalog.LoadText(json, "sprites.json", &errors));
  std::string all;
  for (auto& e : errors) all += e + "\n";
  for (const char* expected : {"sprites.json: /sprites/bad/badge/badge/shape: unknown shape",
                               "sprites.json: /sprites/bad/member/colour: unknown member",
                               "sprites.json: /sprites/bad/painter/paint: unknown painter \"mural\"",
                               "sprites.json: /sprites/bad/param/params/wall: not one of ashlar",
                               "sprites.json: /sprites/bad/param/params/shine: unknown parameter",
                               "sprites.json: /sprites/bad/alias/alias: no sprite \"ok/none\"",
                               "sprites.json: /sprites/nogroup: a sprite id is \"group/name\""}) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n in:\n" << all;
  }
  EXPECT_NE(catalog.Find("ok/a"), nullptr);
  EXPECT_NE(catalog.Find("ok/b"), nullptr);
  for (const char* id : {"bad/noicon", "bad/painter", "bad/param", "bad/alias", "bad/member"})
    EXPECT_EQ(catalog.Find(id), nullptr) << id;
  EXPECT_FALSE(catalog.LoadText("[1, 2", "x.json", &errors));
}

// Rooms fill the screen in a battle; their raster stops at the painter's limit, and every larger request
// shares that one raster, so zooming in never adds copies to the atlas.
TEST(ArtLibraryTest, LargePicturesStopAtTheirPaintersLimit) {
  TextureAtlas atlas(2048);
  ArtLibrary art(atlas);
  ASSERT_TRUE(art.LoadCatalog(CONTENT / "art" / "sprites.json"));
  const SpriteFrame a = art.Find("rooms/cave", 1500), b = art.Find("rooms/cave", 3000),
                    c = art.Find("rooms/cave", 200);
  EXPECT_EQ(a.region.w, 1024);
  EXPECT_EQ(a.region.h, 614);
  EXPECT_EQ(a.region.x, b.region.x);
  EXPECT_EQ(a.region.y, b.region.y);
  EXPECT_EQ(c.region.w, 256);
  EXPECT_EQ(c.width, 250);
  const SpriteFrame tile = art.Find("background/tile_1", 900);
  EXPECT_EQ(tile.region.w, 512);
  EXPECT_EQ(tile.width, 256);  // the floor generator's tile size
}

// Any rock tile may lie next to any other: the columns where two tiles meet differ no more than two
// neighbouring columns inside one tile.
TEST(ArtLibraryTest, RockTilesMeetWithoutASeam) {
  TextureAtlas atlas(256);
  ArtLibrary art(atlas);
  ASSERT_TRUE(art.LoadCatalog(CONTENT / "art" / "sprites.json"));
  std::vector<RgbaImage> tiles;
  for (const char* id : {"background/tile_0", "background/tile_1", "background/tile_2", "background/tile_3",
                         "background/rare_0", "background/rare_1"})
    tiles.push_back(art.Render(*art.Catalog().Find(id), 128));
  auto columnDiff = [](const RgbaImage& a, int ax, const RgbaImage& b, int bx) {
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
      for (int k = 0; k < 3; ++k) sum += std::abs(int(a.At(ax, y)[k]) - int(b.At(bx, y)[k]));
    return sum / a.height;
  };
  auto rowDiff = [](const RgbaImage& a, int ay, const RgbaImage& b, int by) {
    double sum = 0;
    for (int x = 0; x < a.width; ++x)
      for (int k = 0; k < 3; ++k) sum += std::abs(int(a.At(x, ay)[k]) - int(b.At(x, by)[k]));
    return sum / a.width;
  };
  const RgbaImage& t = tiles[0];
  const double inside = columnDiff(t, 63, t, 64) + rowDiff(t, 63, t, 64);
  for (const auto& left : tiles) {
    for (const auto& right : tiles) {
      EXPECT_LE(columnDiff(left, left.width - 1, right, 0), inside * 1.5 + 2);
      EXPECT_LE(rowDiff(left, left.height - 1, right, 0), inside * 1.5 + 2);
    }
  }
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

// The icons' licence asks for credit: every icon the catalog draws is named in docs/CREDITS.md.
TEST(SpriteCatalogTest, EveryIconUsedIsCredited) {
  std::ifstream in(CONTENT.parent_path() / "docs" / "CREDITS.md");
  ASSERT_TRUE(in) << "docs/CREDITS.md";
  const std::string credits((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SpriteCatalog catalog;
  ASSERT_TRUE(catalog.LoadFile(CONTENT / "art" / "sprites.json"));
  std::set<std::string> missing;
  for (auto& [id, look] : catalog.All()) {
    if (!look.icon.empty() && credits.find("`" + look.icon + "`") == std::string::npos) missing.insert(look.icon);
  }
  EXPECT_TRUE(missing.empty()) << "not credited: " << *missing.begin();
}
