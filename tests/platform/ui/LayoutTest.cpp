/*
 * These tests check the arithmetic that turns layout settings into rectangles, and the vertices
 * drawn from them. A case sets anchors, sizes or group options, lets Canvas::Layout or
 * RectTransform::Compute resolve them, and compares the result with numbers worked out by hand.
 * Coordinates have their origin at the lower left with y pointing up, so the first row of a column
 * or grid has the largest y. A changed setting reaches the children's rectangles at the next
 * Layout. The image tests go one step further and count or measure points.
 */
#include "../draw/FakeFonts.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cryptmoor::platform;

namespace {
void ExpectRect(const Rect& r, Rect e, const std::string& what = "") {
  EXPECT_NEAR(r.x, e.x, 0.01) << what;
  EXPECT_NEAR(r.y, e.y, 0.01) << what;
  EXPECT_NEAR(r.w, e.w, 0.01) << what;
  EXPECT_NEAR(r.h, e.h, 0.01) << what;
}
}  // namespace

TEST(CanvasScaleTest, BlendsWidthAndHeightRatios) {
  struct Case {
    Vec2 screen, reference;
    float match, scale;
  };
  // The expected scale is the width ratio to the power 1 − match, times the height ratio to the
  // power match. For 900 × 1600 at 0.5 that is the root of 0.469 × 1.481, about 0.83. Match 0
  // leaves just the width and match 1 just the height.
  const Case cases[] = {
      {{1920, 1080}, {1920, 1080}, 0.5f, 1.0f},
      {{1600, 900}, {1920, 1080}, 0.5f, 1600.0f / 1920},
      {{3840, 2160}, {1920, 1080}, 0.5f, 2.0f},
      {{900, 1600}, {1920, 1080}, 0.5f, std::sqrt(900.0f / 1920 * 1600.0f / 1080)},
      {{900, 1600}, {1920, 1080}, 0.0f, 900.0f / 1920},
      {{900, 1600}, {1920, 1080}, 1.0f, 1600.0f / 1080},
      {{1080, 2400}, {1920, 1080}, 0.45f, std::pow(1080.0f / 1920, 0.55f) * std::pow(2400.0f / 1080, 0.45f)},
      // the larger-interface setting: a smaller reference makes everything bigger
      {{1920, 1080}, {1800, 1080}, 0.5f, std::sqrt(1920.0f / 1800)},
      {{1920, 1080}, {1800, 1080}, 0.0f, 1920.0f / 1800},
      {{1920, 1080}, {1800, 1080}, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFactor(c.screen, c.reference, c.match), c.scale, 1e-4)
        << c.screen.x << "x" << c.screen.y << " ref " << c.reference.x << " match " << c.match;
  }
  Canvas canvas;
  // With match 1 the height alone decides: 1080 / 1080 gives scale 1, so the canvas is 1920 wide
  // and not the reference's 1800.
  canvas.referenceResolution = {1800, 1080};
  canvas.matchWidthOrHeight = 1;
  canvas.SetScreenSize({1920, 1080});
  EXPECT_NEAR(canvas.Size().x, 1920, 1e-3);
  EXPECT_NEAR(canvas.Size().y, 1080, 1e-3);
  // Half the window gives scale 0.5, and 960 / 0.5 is again 1920 canvas units.
  canvas.SetScreenSize({960, 540});
  EXPECT_NEAR(canvas.Size().x, 1920, 1e-3);
  EXPECT_EQ(canvas.ToCanvas({0, 540}), (Vec2{0, 0}));  // window bottom-left is the canvas origin
}

TEST(RectTransformTest, AnchorsAndPivotsAtSeveralCanvasSizes) {
  // The roulette's side panel in landscape: right edge, 30 from the top, 30 from the bottom.
  RectTransform side;
  side.anchorMin = {1, 0};
  side.anchorMax = {1, 1};
  side.pivot = {1, 1};
  side.anchoredPosition = {-30, -30};
  side.sizeDelta.x = 500;
  // Sets the vertical offsets and passes the horizontal ones back unchanged. Those follow from
  // pivot 1, position −30 and width 500: −530 and −30 from the right edge. In a 1920 × 1080 parent
  // this gives x 1390, y 30 and height 1080 − 60 = 1020.
  side.SetOffsets({side.OffsetMin().x, 30}, {side.OffsetMax().x, -30});
  // In portrait: bottom centre, from the bottom (offset 100) up to the middle.
  RectTransform bottom;
  bottom.anchorMin = {0.5f, 0};
  bottom.anchorMax = {0.5f, 0.5f};
  bottom.pivot = {0.5f, 1};
  bottom.sizeDelta.x = 900;
  // Pivot 0.5 and width 900 put the sides 450 either side of the centre. With a parent of 1080 ×
  // 1920, x is 540 − 450 = 90, and the height runs from 100 to the middle at 960, so 860.
  bottom.SetOffsets({bottom.OffsetMin().x, 100}, {bottom.OffsetMax().x, 0});
  struct Case {
    const RectTransform* rect;
    Rect parent;
    Rect expected;
  };
  const Case cases[] = {
      {&side, {0, 0, 1920, 1080}, {1390, 30, 500, 1020}},
      {&side, {0, 0, 1600, 900}, {1070, 30, 500, 840}},
      {&bottom, {0, 0, 1080, 1920}, {90, 100, 900, 860}},
      {&bottom, {0, 0, 1200, 2400}, {150, 100, 900, 1100}},
  };
  for (const Case& c : cases) ExpectRect(c.rect->Compute(c.parent), c.expected);

  // The parent's centre is (300, 200); the offset (10, −20) moves the lower left corner, which is
  // the pivot, to (310, 180).
  RectTransform centred = RectTransform::At({0.5f, 0.5f}, {0, 0}, {10, -20}, {100, 50});
  ExpectRect(centred.Compute({100, 100, 400, 200}), {310, 180, 100, 50});
  // The margins are left, bottom, right and top, so the width is 400 − 10 − 30 and the height 300
  // − 20 − 40. Right and top come back negative from OffsetMax, since they point inwards.
  RectTransform stretched = RectTransform::Stretch(10, 20, 30, 40);
  ExpectRect(stretched.Compute({0, 0, 400, 300}), {10, 20, 360, 240});
  EXPECT_EQ(stretched.OffsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(stretched.OffsetMax(), (Vec2{-30, -40}));
}

TEST(BoxLayoutTest, PlacesChildrenWithPaddingSpacingAndAlignment) {
  Canvas canvas;
  canvas.SetScreenSize({1920, 1080});
  // The false makes the group run horizontally; the column in the next test passes true.
  auto& row = canvas.Add<BoxLayoutGroup>("row", false);
  row.rect = RectTransform::At({0, 0}, {0, 0}, {0, 0}, {500, 100});
  // Left comes before right: 500 − 10 − 20 leaves the inner width of 470. The 5 above and below
  // leave 90, in which a child 40 high is centred at y 5 + 25 = 30.
  row.padding = {10, 20, 5, 5};
  row.spacing = 10;
  row.childAlignment = ChildAlignment::MiddleCenter;
  for (float w : {100.0f, 50.0f}) {
    auto& c = row.Add<Widget>("c");
    c.layout.preferredWidth = w;
    c.layout.preferredHeight = 40;
  }
  canvas.Layout();
  // 160 used of 470 inner width: centred, starting at 10 + 155.
  ExpectRect(row.Children()[0]->WorldRect(), {165, 30, 100, 40}, "first");
  ExpectRect(row.Children()[1]->WorldRect(), {275, 30, 50, 40}, "second");

  // Flexible children share the spare room by their weights.
  row.childAlignment = ChildAlignment::UpperLeft;
  // The spare room is 470 − 160 = 310. Weights 1 and 3 split it into 77.5 and 232.5, which are
  // added to the preferred widths. Upper alignment puts y at 100 − 5 − 40 = 55.
  row.Children()[0]->layout.flexibleWidth = 1;
  row.Children()[1]->layout.flexibleWidth = 3;
  canvas.Layout();
  ExpectRect(row.Children()[0]->WorldRect(), {10, 55, 100 + 77.5f, 40}, "flexible 1");
  ExpectRect(row.Children()[1]->WorldRect(), {10 + 177.5f + 10, 55, 50 + 232.5f, 40}, "flexible 3");

  // Too little room: sizes move from preferred towards minimum.
  row.rect.sizeDelta.x = 10 + 20 + 10 + 75;
  // Padding and spacing leave 75 for the children, whose minimums add up to 50 and preferred
  // widths to 150. 75 lies a quarter of the way between the two, so each child gets its minimum
  // plus a quarter of the difference: 62.5 and 12.5.
  row.Children()[0]->layout.minWidth = 50;
  row.Children()[1]->layout.minWidth = 0;
  canvas.Layout();
  EXPECT_NEAR(row.Children()[0]->WorldRect().w, 50 + 50 * 0.25f, 0.01);
  EXPECT_NEAR(row.Children()[1]->WorldRect().w, 50 * 0.25f, 0.01);
}

TEST(BoxLayoutTest, VerticalRunsTopDownAndSkipsIgnoredOrInactive) {
  Canvas canvas;
  auto& col = canvas.Add<BoxLayoutGroup>("col", true);
  col.rect = RectTransform::At({0, 0}, {0, 0}, {0, 0}, {200, 300});
  col.spacing = 5;
  // The children have no preferred width, so their full 200 comes from this switch.
  col.childForceExpandWidth = true;
  for (int i = 0; i < 4; ++i) col.Add<Widget>("c").layout.preferredHeight = 50;
  col.Children()[1]->active = false;
  col.Children()[2]->layout.ignoreLayout = true;
  col.Children()[2]->rect = RectTransform::At({1, 1}, {1, 1}, {0, 0}, {20, 20});
  canvas.Layout();
  ExpectRect(col.Children()[0]->WorldRect(), {0, 250, 200, 50});
  // The fourth child follows the first directly: 300 − 50 − 5 − 50 = 195. The two skipped ones
  // take up neither height nor spacing.
  ExpectRect(col.Children()[3]->WorldRect(), {0, 195, 200, 50});
  ExpectRect(col.Children()[2]->WorldRect(), {180, 280, 20, 20});  // placed by its own anchors
  // Axis 1 is the vertical one.
  EXPECT_NEAR(col.PreferredSize(1), 50 * 2 + 5, 0.01);
}

TEST(GridLayoutTest, FixedColumnsRowsOrAsManyAsFit) {
  struct Case {
    GridConstraint constraint;
    int count;
    int children;
    int cols, rows;
  };
  // Seven children in two fixed rows need 7 / 2 rounded up, so four columns. In the last case the
  // width has room for four, but the two children limit the grid to two columns.
  const Case cases[] = {
      {GridConstraint::FixedColumnCount, 3, 7, 3, 3},
      {GridConstraint::FixedRowCount, 2, 7, 4, 2},
      {GridConstraint::Flexible, 0, 7, 4, 2},  // 4 cells of 100 + 3 × 10 fit 430
      {GridConstraint::Flexible, 0, 2, 2, 1},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    auto& grid = canvas.Add<GridLayoutGroup>("grid");
    grid.rect = RectTransform::At({0, 0}, {0, 0}, {0, 0}, {430, 400});
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.constraint = c.constraint;
    grid.constraintCount = c.count;
    for (int i = 0; i < c.children; ++i) grid.Add<Widget>("cell");
    canvas.Layout();
    EXPECT_EQ(grid.GridSize(), std::make_pair(c.cols, c.rows));
    // Row by row from the top-left.
    ExpectRect(grid.Children()[0]->WorldRect(), {0, 350, 100, 50});
    // The child at index cols is the first of the second row, at 350 − 20 − 50 = 280. A grid with
    // a single row has no such child, hence the condition.
    if (c.children > c.cols) ExpectRect(grid.Children()[c.cols]->WorldRect(), {0, 280, 100, 50});
    ExpectRect(grid.Children()[1]->WorldRect(), {110, 350, 100, 50});
  }
  Canvas canvas;
  auto& grid = canvas.Add<GridLayoutGroup>("centred");
  grid.rect = RectTransform::At({0, 0}, {0, 0}, {0, 0}, {430, 400});
  grid.cellSize = {100, 50};
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = 2;
  grid.childAlignment = ChildAlignment::MiddleCenter;
  // Four cells without spacing form a block of 200 × 100. It starts at (430 − 200) / 2 = 115 and
  // at y 150, so the upper row lies at 200.
  for (int i = 0; i < 4; ++i) grid.Add<Widget>("cell");
  canvas.Layout();
  ExpectRect(grid.Children()[0]->WorldRect(), {115, 200, 100, 50});
}

TEST(ImageTest, RadialFillFollowsTheRectangleEdge) {
  // A quarter from the bottom, clockwise: centre, bottom middle, bottom-left corner, left middle.
  auto fan = Image::RadialFan(0.25f, 0, true);
  ASSERT_EQ(fan.size(), 4u);
  const Vec2 expected[] = {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}};
  for (size_t i = 0; i < fan.size(); ++i) {
    EXPECT_NEAR(fan[i].x, expected[i].x, 1e-5);
    EXPECT_NEAR(fan[i].y, expected[i].y, 1e-5);
  }
  // The centre point comes on top of the six listed here, which makes seven.
  EXPECT_EQ(Image::RadialFan(1.0f, 2, false).size(), 7u);  // start, four corners, end (= start)
  // An empty fill leaves just the centre, from which no triangle can be built.
  EXPECT_EQ(Image::RadialFan(0.0f, 0, true).size(), 1u);
}

TEST(ImageTest, HorizontalFillAndNineSliceGeometry) {
  TextureAtlas atlas(256);
  fakes::FakeFonts fonts(atlas);
  // Answers each lookup with the same 40 × 40 frame with borders of 10, so the geometry depends
  // only on the image's own settings.
  struct Sprites : SpriteLibrary {
    TextureAtlas& a;
    explicit Sprites(TextureAtlas& a) : a(a) {}
    SpriteFrame Find(const std::string&, float) override {
      SpriteFrame f;
      f.region = {0, 10, 10, 40, 40};
      f.width = f.height = 40;
      f.borderL = f.borderR = f.borderT = f.borderB = 10;
      return f;
    }
    TextureAtlas& Atlas() override { return a; }
  } sprites(atlas);
  Canvas canvas;
  // This size gives scale 1, so vertex positions can be compared directly with canvas units.
  canvas.SetScreenSize({1920, 1080});
  auto& bar = canvas.Add<Image>("bar", "bar");
  bar.rect = RectTransform::At({0, 0}, {0, 0}, {0, 0}, {200, 20});
  bar.type = ImageType::Filled;
  bar.fillAmount = 0.3f;
  bar.fillOrigin = 1;  // fills from the right
  DrawList list;
  canvas.Draw(list, fonts, sprites);
  // The drawn x range starts out inverted, and each vertex widens it. 0.3 of 200 is 60, and
  // filling from the right covers 140 to 200.
  float minX = 1e9f, maxX = 0;
  for (auto& v : list.Vertices()) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
  EXPECT_FLOAT_EQ(minX, 140);
  EXPECT_FLOAT_EQ(maxX, 200);

  bar.type = ImageType::Sliced;
  bar.fillCenter = false;
  // At the old height of 20 the two borders of 10 would leave nothing for the middle row. With 40
  // each of the outer pieces has an area.
  bar.rect.sizeDelta = {200, 40};
  // Without this the vertices of the first drawing would be counted as well.
  list.Clear();
  canvas.Draw(list, fonts, sprites);
  // Each piece is two triangles of three vertices.
  EXPECT_EQ(list.Vertices().size(), 8u * 6);  // nine pieces less the centre
}
