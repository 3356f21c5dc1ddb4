#include "input/CameraBehavior.h"

#include "platform/TimeServices.h"

#include <gtest/gtest.h>

using namespace cryptmoor;
using platform::Vec2;

TEST(CameraZoomStepsTest, StepsAreEvenDivisionsOfTheWindowHeight) {
  struct Case {
    Vec2 screen;
    std::vector<float> steps;
    float battle;
    float fitted;  // the battle's size once the room must fit the window's width
  };
  for (const Case& c : {
           Case{{1080, 1920}, {480, 320, 240, 192}, 120, 240},  // 960 is farther than the farthest step
           Case{{608, 1080}, {540, 270, 180}, 135, 270},
           Case{{1280, 720}, {360, 180, 120, 90}, 72, 72},
           Case{{1600, 900}, {450, 225, 150, 112, 90}, 75, 75},
           Case{{900, 1600}, {400, 266, 200}, 133, 266},
           Case{{640, 360}, {180, 90}, 90, 90},
           Case{{300, 300}, {150}, 150, 150},  // no step fits: half the height
           Case{{200, 40}, {20}, 20, 20},
       }) {
    const bool portrait = !(c.screen.x > c.screen.y);
    EXPECT_EQ(CameraBehavior::CameraSizes(static_cast<int>(c.screen.y), portrait), c.steps)
        << c.screen.x << "x" << c.screen.y;
    EXPECT_FLOAT_EQ(CameraBehavior::BattleSize(static_cast<int>(c.screen.y), portrait), c.battle)
        << c.screen.x << "x" << c.screen.y;
    EXPECT_FLOAT_EQ(CameraBehavior::BattleSizeFor(c.screen), c.fitted) << c.screen.x << "x" << c.screen.y;
  }
}

// A battle's view rises over its room only as far as the letterbox strips make it need to.
TEST(CameraZoomStepsTest, TheBattleViewRisesWhenTheStripsLeaveTooLittle) {
  EXPECT_FLOAT_EQ(CameraBehavior::BattleLift(75, 0), 12);  // no strips: the bars' headroom
  EXPECT_NEAR(CameraBehavior::BattleLift(75, 0.13f), 75 * 0.74f - 46, 1e-4);
  EXPECT_FLOAT_EQ(CameraBehavior::BattleLift(50, 0.2f), 0);  // the feet already at the strip
  EXPECT_FLOAT_EQ(CameraBehavior::BattleLift(266, 0.07f), 12);
}

namespace {
struct CameraFixture : ::testing::Test {
  platform::TimeServices time;
  platform::Camera view;
  CameraBehavior camera{view, time.tweens, time.scheduler};
  bool onLevel = true;
  bool uiEnabled = true;

  CameraFixture() {
    camera.hooks.onLevelScreen = [this] { return onLevel; };
    camera.hooks.isUIEnabled = [this] { return uiEnabled; };
    camera.hooks.toggleUI = [this](bool on) { uiEnabled = on; };
    camera.SetScreenSize({1600, 900});
  }
  void Run(double seconds) {
    for (int64_t i = platform::GameClock::TicksFor(seconds); i > 0; --i) {
      camera.Update(static_cast<float>(platform::GameClock::TICK_SECONDS), {0, 0});
      time.Step();
    }
  }
};
}  // namespace

TEST_F(CameraFixture, NormalAndFarZoomPickTheClosestSteps) {
  camera.SetNormalZoom(false, 0);
  EXPECT_FLOAT_EQ(camera.Size(), 150);
  camera.SetFarZoom(false, 0);
  EXPECT_FLOAT_EQ(camera.Size(), 225);
  camera.SetScreenSize({900, 1600});
  camera.SetNormalZoom(false, 0);
  EXPECT_FLOAT_EQ(camera.Size(), 200);
}

TEST_F(CameraFixture, AResizeKeepsTheZoomIndexInsideTheNewSteps) {
  camera.SetZoomIndex(4, false, 0, {}, false);  // 90 of five steps
  camera.SetScreenSize({640, 360});             // two steps: 180 and 90
  ASSERT_EQ(camera.Sizes().size(), 2u);
  EXPECT_EQ(camera.ZoomIndex(), 1);
  EXPECT_FLOAT_EQ(camera.Size(), 90);
  camera.SetScreenSize({300, 300});
  EXPECT_EQ(camera.ZoomIndex(), 0);
  EXPECT_FLOAT_EQ(camera.Size(), 150);
  camera.OnDoubleTap();  // nowhere closer to go
  camera.ZoomOutSoft();
  Run(0.5);
  EXPECT_FLOAT_EQ(camera.Size(), 150);
}

TEST_F(CameraFixture, ASoftZoomEndsOnTimeAtExactlyItsTarget) {
  view.size = 123.456f;
  int called = 0;
  // 123.456 + (0.7 − 123.456) is not 0.7 in single precision: a zoom that waits for equality never ends.
  camera.SetZoom(
      0.7f, true, 0.15f, [&called] { ++called; }, false);
  Run(0.15);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(camera.IsZoomingSoftly());
  EXPECT_EQ(camera.Size(), 0.7f);
}

TEST_F(CameraFixture, AZoomWhileLockedOnlyRunsItsCallback) {
  camera.SetNormalZoom(false, 0);
  camera.Lock();
  int called = 0;
  camera.SetZoomSize(450, true, false, 0.5f, [&called] { ++called; });
  EXPECT_EQ(called, 1);
  Run(1);
  EXPECT_FLOAT_EQ(camera.Size(), 150);
}

TEST_F(CameraFixture, AutoMoveBetweenOneCellAndItselfStaysPut) {
  camera.AutoMove({2, 3}, {2, 3}, true);
  Run(1);
  EXPECT_FALSE(camera.IsAutoMoving());
  EXPECT_FLOAT_EQ(camera.Position().x, 500);
  EXPECT_FLOAT_EQ(camera.Position().y, 450);
  EXPECT_FALSE(std::isnan(camera.Position().x));
  camera.AutoMove({0, 0}, {10, 0}, false);  // ten cells: a sweep of 30 s
  Run(15);
  EXPECT_NEAR(camera.Position().x, 1250, 15);
}

TEST_F(CameraFixture, OverlappingVignettesGiveTheInterfaceBack) {
  camera.VignetteAnimation(1.0f, 0.5f);
  EXPECT_FALSE(uiEnabled);
  Run(0.5);
  camera.VignetteAnimation(1.0f, 0.5f);  // the second one starts while the interface is hidden
  Run(3);
  EXPECT_TRUE(uiEnabled);
  EXPECT_FALSE(camera.IsVignetteRunning());
  EXPECT_EQ(view.effects.vignette, 0.0f);
}

TEST_F(CameraFixture, AStoppedLockingMoveUnlocks) {
  camera.MoveTo({10, 0}, platform::Ease::EaseInOutCubic, 1.0f, 1.0f, {}, true, true);
  EXPECT_TRUE(camera.IsLocked());
  Run(0.3);
  camera.StopMove();
  EXPECT_FALSE(camera.IsLocked());
  // A finished one unlocks after its callback.
  bool calledWhileLocked = false;
  camera.MoveTo(
      {0, 0}, platform::Ease::EaseInOutCubic, 1.0f, 1.0f, [&] { calledWhileLocked = camera.IsLocked(); }, true, true);
  Run(1.1);
  EXPECT_TRUE(calledWhileLocked);
  EXPECT_FALSE(camera.IsLocked());
  EXPECT_FLOAT_EQ(camera.Position().x, 0);
}

TEST_F(CameraFixture, ClampingNeedsBoundsAndAllowsOneRoomBeyondThem) {
  camera.SetPosition({5000, -7000});
  Run(0.1);  // no visible room yet: nothing to clamp to, and nothing breaks
  EXPECT_FLOAT_EQ(camera.Position().x, 5000);
  EXPECT_FLOAT_EQ(camera.Position().y, -7000);
  camera.AddBound({0, 0});
  camera.AddBound({3, 2});
  camera.Drag({-100000, 0});
  camera.Drag({0, 100000});
  EXPECT_FLOAT_EQ(camera.Position().x, 3 * 250 + 250);
  EXPECT_FLOAT_EQ(camera.Position().y, -150);
  camera.ResetBounds();
  EXPECT_FALSE(camera.HasBounds());
}

TEST_F(CameraFixture, DragsAndTheWheelWorkOnlyOnTheLevelScreenAndUnlocked) {
  camera.AddBound({0, 0});
  camera.AddBound({8, 8});
  camera.SetPosition({1000, 600});
  camera.SetNormalZoom(false, 0);
  onLevel = false;
  camera.Drag({50, 0});
  camera.OnWheel({800, 450}, 1);
  EXPECT_FLOAT_EQ(camera.Position().x, 1000);
  EXPECT_EQ(camera.ZoomIndex(), 2);
  onLevel = true;
  camera.Lock();
  camera.Drag({50, 0});
  EXPECT_FLOAT_EQ(camera.Position().x, 1000);
  camera.Unlock();
  // The world point under the cursor stays under it while the wheel zooms a step closer.
  const Vec2 cursor{1200, 300};
  const Vec2 before = view.ScreenToWorld(cursor, {1600, 900});
  camera.OnWheel(cursor, 1);
  Run(0.3);
  EXPECT_EQ(camera.ZoomIndex(), 3);
  EXPECT_FLOAT_EQ(camera.Size(), 112);
  const Vec2 after = view.ScreenToWorld(cursor, {1600, 900});
  EXPECT_NEAR(after.x, before.x, 0.01);
  EXPECT_NEAR(after.y, before.y, 0.01);
  camera.OnWheel(cursor, -1);
  Run(0.3);
  EXPECT_EQ(camera.ZoomIndex(), 2);
}
