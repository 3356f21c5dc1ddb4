// The wheel's pieces as the renderer draws them: captions, slice meshes, where the picture turns and how
// a highlight darkens.
#include "roulette/RouletteSector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace cryptmoor {
namespace {

constexpr Color SLATE{100, 50, 0, 255};

float Normalized(float degrees) {
  float angle = std::fmod(degrees, 360.0f);
  return angle < 0.0f ? angle + 360.0f : angle;
}

// Whether the mesh covers the point at `direction` degrees (in the wheel's frame) near the square's edge.
bool Covers(const RouletteSector& piece, float direction) {
  // Into the piece's own frame, where the mesh was built.
  const float local = (direction - piece.rotation) * std::numbers::pi_v<float> / 180.0f;
  const Vector2 p{256.0f + 200.0f * std::cos(local), 256.0f + 200.0f * std::sin(local)};
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  for (size_t t = 0; t + 3 <= piece.meshTriangles.size(); t += 3) {
    const Vector2 a = piece.meshVertices[piece.meshTriangles[t]];
    const Vector2 b = piece.meshVertices[piece.meshTriangles[t + 1]];
    const Vector2 c = piece.meshVertices[piece.meshTriangles[t + 2]];
    if (cross(a, b, p) >= -1e-3f && cross(b, c, p) >= -1e-3f && cross(c, a, p) >= -1e-3f) return true;
  }
  return false;
}

TEST(RouletteSectorTest, CaptionsShowTheChangeWithTheirSizeAndColour) {
  struct Case {
    float delta;
    const char* text;
    int32_t size;
    Color color;
  };
  const Case cases[] = {
      {2.04f, "+2%", 200, {200, 100, 0, 255}},    // value 100 raised by 100
      {-5.55f, "-5.6%", 120, {150, 75, 0, 255}},  // raised by 50
      {0.0f, "", 120, {150, 75, 0, 255}},
      {12.25f, "+12.3%", 200, {200, 100, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    RouletteSector piece;
    piece.Init(90.0f, 0.0f, SLATE, "roulette/corridor", c.delta);
    EXPECT_EQ(piece.captionText, c.text);
    EXPECT_EQ(piece.captionFontSize, c.size);
    EXPECT_EQ(piece.captionColor, c.color);
  }
  // A bright slice cannot get brighter than white; black lightens to grey.
  EXPECT_EQ(RouletteSector::CaptionColor({240, 240, 0, 128}, true), (Color{255, 255, 0, 128}));
  EXPECT_EQ(RouletteSector::CaptionColor({0, 0, 0, 255}, false), (Color{50, 50, 50, 255}));
}

TEST(RouletteSectorTest, SlicesAreFansOfWedgesCutToTheirArc) {
  struct Case {
    float degree;
    float offset;
    size_t vertices;
    std::vector<uint16_t> triangles;
    float rotation;
    bool picture;
  };
  const Case cases[] = {
      // Two whole wedges from the top-left corner, turned back by 90°.
      {90.0f, 0.0f, 4, {0, 1, 2, 0, 2, 3}, -90.0f, true},
      // Two wedges and a 10° one clockwise of the corner.
      {100.0f, 30.0f, 5, {0, 1, 2, 0, 2, 3, 0, 4, 1}, -120.0f, true},
      // One partial wedge, too narrow for a picture.
      {15.0f, 200.0f, 3, {0, 2, 1}, -200.0f, false},
      {359.0f, 0.0f, 10, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7, 0, 7, 8, 0, 9, 1}, -315.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degree);
    RouletteSector piece;
    piece.Init(c.degree, c.offset, SLATE, "roulette/treasury", 3.0f);
    ASSERT_EQ(piece.meshVertices.size(), c.vertices);
    EXPECT_EQ(piece.meshTriangles, c.triangles);
    EXPECT_FLOAT_EQ(piece.rotation, c.rotation);
    EXPECT_EQ(piece.pictureShown, c.picture);
    EXPECT_EQ(piece.captionText.empty(), !c.picture);
    EXPECT_EQ(piece.meshVertices[0], (Vector2{256, 256}));
    // The slice covers exactly the arc from 135° − offset − degree to 135° − offset.
    const float end = 135.0f - c.offset;
    for (float inside : {0.5f, 0.5f * c.degree, c.degree - 0.5f}) {
      EXPECT_TRUE(Covers(piece, end - inside)) << inside;
    }
    EXPECT_FALSE(Covers(piece, end + 1.0f));
    EXPECT_FALSE(Covers(piece, end - c.degree - 1.0f));
  }

  RouletteSector partial;
  partial.Init(100.0f, 0.0f, SLATE, "", 0.0f);
  // 10° clockwise of the corner on the top edge: x = (1 − tan 35°) × 256.
  EXPECT_NEAR(partial.meshVertices[4].x, (1.0f - std::tan(35.0f * std::numbers::pi_v<float> / 180.0f)) * 256.0f,
              1e-3f);
  EXPECT_FLOAT_EQ(partial.meshVertices[4].y, 512.0f);

  EXPECT_EQ(partial.MeshInUnitSquare()[1], (Vector2{0.0f, 1.0f}));
  EXPECT_EQ(partial.MeshInUnitSquare()[0], (Vector2{0.5f, 0.5f}));

  RouletteSector whole;
  whole.Init(360.0f, 0.0f, SLATE, "roulette/chapel", 0.0f);
  EXPECT_EQ(whole.meshVertices, (std::vector<Vector2>{{0, 0}, {0, 512}, {512, 512}, {512, 0}}));
  EXPECT_EQ(whole.meshTriangles, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_FLOAT_EQ(whole.rotation, 0.0f);
  EXPECT_TRUE(whole.pictureShown);
}

TEST(RouletteSectorTest, ThePictureSitsInTheMiddleOfTheArcAndTheCaptionNeverReadsUpsideDown) {
  for (float offset : {0.0f, 40.0f, 100.0f, 200.0f, 300.0f}) {
    for (float degree : {30.0f, 90.0f, 144.0f}) {
      SCOPED_TRACE(::testing::Message() << "offset " << offset << " degree " << degree);
      RouletteSector piece;
      piece.Init(degree, offset, SLATE, "roulette/bedroom", -1.0f);
      const float holder = piece.rotation + piece.imageHolderRotation;
      // The holder's up axis (90° in its frame) points at the arc's middle.
      EXPECT_NEAR(Normalized(holder + 90.0f), Normalized(135.0f - offset - degree / 2.0f), 1e-3f);
      const float world = Normalized(holder);
      const bool flipped = world > 90.0f && world < 270.0f;
      EXPECT_EQ(piece.captionScale, flipped ? (Vector2{-1, -1}) : (Vector2{1, 1}));
    }
  }
  RouletteSector wide;
  wide.Init(90.0f, 0.0f, SLATE, "roulette/wide", 0.0f, {2.0f, 1.0f});
  EXPECT_FLOAT_EQ(wide.pictureRotation, 90.0f);
  wide.Init(90.0f, 0.0f, SLATE, "roulette/tall", 0.0f, {1.0f, 2.0f});
  EXPECT_FLOAT_EQ(wide.pictureRotation, 0.0f);
}

TEST(RouletteSectorTest, AHighlightDarkensOnceAndRestoresAndAClearedPieceForgetsIt) {
  RouletteSector piece;
  piece.Init(90.0f, 0.0f, SLATE, "roulette/corridor", 0.0f);
  piece.ToggleHighlight(true);
  EXPECT_EQ(piece.color, (Color{90, 45, 0, 255}));
  piece.ToggleHighlight(true);
  EXPECT_EQ(piece.color, (Color{90, 45, 0, 255}));
  piece.ToggleHighlight(false);
  EXPECT_EQ(piece.color, SLATE);
  piece.ToggleHighlight(false);
  EXPECT_EQ(piece.color, SLATE);

  // Not below black.
  piece.Init(90.0f, 0.0f, {5, 0, 0, 255}, "", 0.0f);
  piece.ToggleHighlight(true);
  EXPECT_EQ(piece.color, (Color{0, 0, 0, 255}));

  // A highlighted piece reused for another type must not restore the old type's colour later.
  piece.Clear();
  EXPECT_FALSE(piece.visible);
  EXPECT_FALSE(piece.highlighted);
  piece.Init(45.0f, 0.0f, {0, 0, 200, 255}, "", 0.0f);
  piece.ToggleHighlight(false);
  EXPECT_EQ(piece.color, (Color{0, 0, 200, 255}));

  piece.Init(90.0f, 0.0f, SLATE, "roulette/corridor", 4.0f);
  piece.HideCaption();
  EXPECT_EQ(piece.captionText, "");
  piece.UpdateLanguage();
  EXPECT_EQ(piece.captionText, "");
}

}  // namespace
}  // namespace cryptmoor
