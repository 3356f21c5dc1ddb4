/*
 * Checks the arithmetic behind drawing: camera mapping between world and pixels, node transforms
 * and tree changes, and the camera shake. Most expected values can be worked out by hand from the
 * inputs. Positions are compared with a small tolerance because rotation and scaling leave
 * rounding errors.
 */
#include "platform/Random.h"
#include "platform/draw/Camera.h"
#include "platform/draw/CameraShake.h"
#include "platform/draw/Node.h"

#include <gtest/gtest.h>

using namespace cryptmoor::platform;

namespace {
void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}
}  // namespace

TEST(CameraTest, MapsWorldToViewportPixels) {
  struct Case {
    Rect viewport;
    Vec2 cameraPos;
    float size;
    Vec2 world;
    Vec2 pixel;
  };
  const Vec2 screen{1920, 1080};
  const Case cases[] = {
      {{0, 0, 1, 1}, {0, 0}, 540, {0, 0}, {960, 540}},
      {{0, 0, 1, 1}, {0, 0}, 540, {0, 540}, {960, 0}},            // y up in the world, down in pixels
      {{0, 0, 1, 1}, {250, 150}, 270, {250, 150}, {960, 540}},    // camera centred on cell (1, 1)
      {{0, 0, 1, 1}, {0, 0}, 270, {100, 0}, {1160, 540}},         // half the size: twice the pixels per unit
      {{0.5f, 0, 0.5f, 0.5f}, {0, 0}, 100, {0, 0}, {1440, 810}},  // bottom-right quarter of the window
      {{0.5f, 0, 0.5f, 0.5f}, {0, 0}, 100, {0, 100}, {1440, 540}},
  };
  // The viewport's origin is at the bottom left. For the quarter rows it covers pixels 960 to 1920
  // by 540 to 1080, centred on (1440, 810); 540 pixels show 2 × 100 units, so y = 100 lies 270
  // pixels up, at 540. Each row is also mapped back to catch an inverse that disagrees.
  for (const Case& c : cases) {
    Camera cam;
    cam.viewport = c.viewport;
    cam.position = c.cameraPos;
    cam.size = c.size;
    ExpectNear(cam.WorldToScreen(screen).Apply(c.world), c.pixel);
    ExpectNear(cam.ScreenToWorld(c.pixel, screen), c.world);
  }
}

TEST(CameraTest, ViewportPixelsAndVisibleWorld) {
  Camera cam;
  cam.viewport = {0.25f, 0.5f, 0.5f, 0.5f};
  cam.size = 100;
  // The viewport's upper half becomes pixel row 0, because y is flipped: 1 - 0.5 - 0.5 = 0.
  EXPECT_EQ(cam.PixelRect({1600, 900}), (Rect{400, 0, 800, 450}));
  Rect world = cam.VisibleWorld({1600, 900});
  EXPECT_NEAR(world.h, 200, 1e-3);
  // Height is twice the camera size; width follows from the shape of the viewport, not of the
  // window.
  EXPECT_NEAR(world.w, 200 * 800.0f / 450.0f, 1e-2);
  EXPECT_TRUE(cam.Shows(0));
  cam.cullingMask = 1u << 3;
  EXPECT_FALSE(cam.Shows(0));
  EXPECT_TRUE(cam.Shows(3));
  EXPECT_FALSE(cam.Shows(40));
}

TEST(NodeTest, TransformsCompose) {
  Node root;
  Node& parent = root.CreateChild("parent");
  Node& child = parent.CreateChild("child");
  child.position = {10, 0};
  parent.position = {100, 50};
  ExpectNear(child.WorldPosition(), {110, 50});
  parent.scale = {-1, 1};  // facing right mirrors the whole body
  // The child's offset of 10 is mirrored, so 100 + 10 becomes 100 - 10.
  ExpectNear(child.WorldPosition(), {90, 50});
  parent.scale = {1, 1};
  parent.rotation = 90;
  // A positive angle turns counter-clockwise: the offset (10, 0) becomes (0, 10).
  ExpectNear(child.WorldPosition(), {100, 60});
}

TEST(NodeTest, ReparentingKeepsWorldPositionWhenAsked) {
  Node root;
  Node& a = root.CreateChild("a");
  Node& b = root.CreateChild("b");
  a.position = {5, 5};
  b.position = {100, 0};
  b.scale = {2, 2};
  Node& item = a.CreateChild("item");
  item.position = {1, 1};
  item.SetParent(b, true);
  EXPECT_EQ(item.Parent(), &b);
  ExpectNear(item.WorldPosition(), {6, 6});
  // The world position (6, 6) is expressed in b's space: (6 - 100) / 2 = -47 and 6 / 2 = 3.
  ExpectNear(item.position, {-47, 3});
  // A node can never become its own ancestor.
  b.SetParent(item, false);
  EXPECT_EQ(b.Parent(), &root);
}

TEST(NodeTest, DestroyIsDeferredAndSiblingOrderMovable) {
  Node root;
  Node& a = root.CreateChild("a");
  root.CreateChild("b");
  Node& c = root.CreateChild("c");
  a.CreateChild("grandchild");
  a.Destroy();
  EXPECT_EQ(root.Children().size(), 3u);  // still reachable during the tick
  // The count is 1 although "a" had a child: the subtree goes as one. The reference a must not be
  // used after this.
  EXPECT_EQ(root.CollectDestroyed(), 1);
  ASSERT_EQ(root.Children().size(), 2u);
  EXPECT_EQ(root.Children()[0]->name, "b");
  c.SetSiblingIndex(0);
  EXPECT_EQ(root.Children()[0]->name, "c");
  EXPECT_EQ(c.SiblingIndex(), 0);
}

TEST(CameraShakeTest, FadesInAndOutThenStops) {
  CameraShake shake;
  shake.ShakeOnce({12, 5, 0.5f, 1.0f, {1, 0.8f}, 0.1f});
  float peak = 0;
  int ticks = 0;
  // The tick limit ends the loop if the shake never stops, so the test fails instead of hanging.
  while (shake.Active() && ticks < 1000) {
    shake.Update(1.0f / 60.0f);
    peak = std::max(peak, shake.PositionOffset().Length());
    ++ticks;
  }
  EXPECT_FALSE(shake.Active());
  EXPECT_NEAR(ticks, 90, 1);  // fade-in 0.5 s + fade-out 1 s
  EXPECT_GT(peak, 1.0f);
  // 1.3 is just above the length of (1, 0.8), about 1.28.
  EXPECT_LE(peak, 12.0f * 1.3f);
  EXPECT_EQ(shake.PositionOffset(), (Vec2{0, 0}));
}

// The shake draws from noise of its own: it is given no game's generator, so it cannot shift a run.
TEST(CameraShakeTest, RepeatsExactly) {
  auto run = [] {
    CameraShake s;
    s.ShakeOnce({7, 3, 0.3f, 0.7f, {1, 0.8f}, 0.1f});
    std::vector<float> xs;
    for (int i = 0; i < 30; ++i) {
      s.Update(1.0f / 60.0f);
      xs.push_back(s.PositionOffset().x);
    }
    return xs;
  };
  // Two separate shakes are compared without tolerance. Thirty ticks are 0.5 s of a 1.0 s shake,
  // so both the fade-in and part of the fade-out are covered.
  EXPECT_EQ(run(), run());
}
