#include "input/InputController.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cryptmoor;
using platform::Vec2;

TEST(InputControllerTest, TheTapToleranceFollowsTheScreen) {
  struct Case {
    Vec2 screen;
    float dpi;
    int allowed;
  };
  // A tenth of an inch by density, else a hundredth of width plus height, truncated before squaring.
  for (const Case& c :
       {Case{{1600, 900}, 0, 625}, Case{{900, 1600}, 0, 625}, Case{{1920, 1080}, 0, 900}, Case{{640, 360}, 0, 100},
        Case{{300, 300}, 0, 36}, Case{{1600, 900}, 96, 81}, Case{{1600, 900}, 401, 1600}}) {
    EXPECT_EQ(InputController::AllowedTouchOffset(c.screen, c.dpi), c.allowed) << c.screen.x << "x" << c.screen.y;
  }
  // Strictly below: 24 px moves stay a tap at 625, 25 px do not.
  EXPECT_TRUE(InputController::WithinTolerance({100, 100}, {124, 100}, 625));
  EXPECT_FALSE(InputController::WithinTolerance({100, 100}, {125, 100}, 625));
  EXPECT_TRUE(InputController::WithinTolerance({100, 100}, {117, 117}, 625));   // 578
  EXPECT_FALSE(InputController::WithinTolerance({100, 100}, {118, 118}, 625));  // 648
}

namespace {
struct Harness {
  InputController input;
  bool overUI = false;
  bool onLevel = true;
  int stayed = 0, moved = 0, doubleTaps = 0, multiTaps = 0, dragExits = 0, zoomExits = 0;
  Vec2 dragged;
  std::vector<float> zooms;

  Harness() {
    input.SetScreenSize({1600, 900});
    input.hooks.isPointerOverUI = [this](Vec2) { return overUI; };
    input.hooks.toWorld = [](Vec2 p) { return p * 0.5f; };
    input.hooks.onLevelScreen = [this] { return onLevel; };
    input.hooks.worldPress = [this](Vec2, Vec2) {
      input.RegisterOnClickAction([this] { ++stayed; }, [this] { ++moved; });
    };
    input.RegisterOnDoubleTapAction([this](Vec2) { ++doubleTaps; });
    input.RegisterOnMultiTapAction([this] { ++multiTaps; });
    input.RegisterOnDragAction([this](Vec2 d) { dragged = dragged + d; }, [this](Vec2) { ++dragExits; });
    input.RegisterOnZoomAction([this](float change) { zooms.push_back(change); }, [this] { ++zoomExits; });
  }
  void Tap(Vec2 at, Vec2 releaseAt) {
    input.PointerDown(0, at);
    input.PointerMove(0, releaseAt);
    input.PointerUp(0, releaseAt);
  }
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) input.Update(1.0f / 60);
  }
};
}  // namespace

TEST(InputControllerTest, APressThatStaysIsAClickAndOneThatMovesIsADrag) {
  Harness h;
  h.Tap({400, 300}, {420, 300});
  EXPECT_EQ(h.stayed, 1);
  EXPECT_EQ(h.moved, 0);
  h.Wait(1);
  h.Tap({400, 300}, {600, 300});
  EXPECT_EQ(h.stayed, 1);
  EXPECT_EQ(h.moved, 1);
  // The world follows the pointer: 200 px at half a unit per pixel, in total.
  EXPECT_FLOAT_EQ(h.dragged.x, 100 + 10);
  EXPECT_EQ(h.dragExits, 2);
}

TEST(InputControllerTest, APressOverTheInterfaceNeverReachesTheWorld) {
  Harness h;
  h.overUI = true;
  h.Tap({400, 300}, {400, 300});
  EXPECT_EQ(h.stayed + h.moved, 0);
  EXPECT_FALSE(h.input.IsDragging());
  EXPECT_FLOAT_EQ(h.dragged.x, 0);
}

TEST(InputControllerTest, TheDoubleClickWindow) {
  struct Case {
    float gap;    // seconds between the two taps
    Vec2 second;  // where the second tap lands (the first at 400, 300)
    bool onLevel;
    int doubleTaps;
  };
  // Within 0.4 s and within twice the tap distance (50 px here, squared below 2500), on the level screen.
  for (const Case& c :
       {Case{0.2f, {400, 300}, true, 1}, Case{0.38f, {440, 320}, true, 1}, Case{0.2f, {450, 300}, true, 0},
        Case{0.5f, {400, 300}, true, 0}, Case{0.2f, {400, 300}, false, 0}}) {
    Harness h;
    h.onLevel = c.onLevel;
    h.Tap({400, 300}, {400, 300});
    h.Wait(c.gap);
    h.Tap(c.second, c.second);
    EXPECT_EQ(h.doubleTaps, c.doubleTaps) << c.gap << " s, " << c.second.x;
    // Both taps still reached what lay under them.
    EXPECT_EQ(h.stayed, 2);
  }
}

TEST(InputControllerTest, DoubleTapHooksRegisteredOverTheInterfaceStillWork) {
  Harness h;
  h.overUI = true;
  int late = 0;
  h.input.RegisterOnDoubleTapAction([&late](Vec2) { ++late; });
  h.input.RegisterOnMultiTapAction([&late] { late += 10; });
  h.overUI = false;
  h.Tap({400, 300}, {400, 300});
  h.Wait(0.1f);
  h.Tap({400, 300}, {400, 300});
  h.input.PointerDown(1, {300, 300});
  h.input.PointerDown(2, {500, 300});
  h.input.PointerUp(2, {500, 300});
  h.input.PointerUp(1, {300, 300});
  EXPECT_EQ(late, 11);
}

TEST(InputControllerTest, ASecondFingerDropsTheClickAndPinches) {
  Harness h;
  h.input.PointerDown(1, {400, 300});
  EXPECT_EQ(h.input.PendingClicks(), 1u);
  h.input.PointerDown(2, {600, 300});
  EXPECT_EQ(h.input.PendingClicks(), 0u);
  EXPECT_TRUE(h.input.IsZooming());
  EXPECT_FALSE(h.input.IsDragging());
  h.input.PointerMove(2, {700, 300});
  ASSERT_EQ(h.zooms.size(), 1u);
  EXPECT_FLOAT_EQ(h.zooms[0], 100);
  h.input.PointerUp(2, {700, 300});
  h.input.PointerUp(1, {400, 300});
  EXPECT_EQ(h.zoomExits, 1);
  EXPECT_EQ(h.multiTaps, 0);  // the second finger moved 100 px: a pinch, not a tap
  EXPECT_EQ(h.stayed + h.moved, 0);
  EXPECT_EQ(h.dragExits, 0);  // the drag a pinch replaces ends silently
}
