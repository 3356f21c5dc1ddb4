/*
 * Checks the easing curves at known points, then tweens that feed values to callbacks as a
 * TimeServices is stepped. Setters write into local variables, so a test sees both the last value
 * delivered and whether one came at all. Stepping is by hand at 60 ticks a second, which lets
 * delays, ends and kills be placed exactly.
 */
#include "platform/Easing.h"
#include "platform/TimeServices.h"

#include <gtest/gtest.h>

#include <string>

using namespace cryptmoor::platform;

TEST(Easing, KnownPointsOfEveryCurve) {
  struct Case {
    const char* name;
    float at25, at50, at75;
  };
  // The values follow from the curve formulas: easeOutCubic at 0.25 is 1 - 0.75^3 = 0.578125, and
  // easeInOutQuad below the middle is 2 * 0.25^2 = 0.125.
  const Case cases[] = {
      {"linear", 0.25f, 0.5f, 0.75f},
      {"easeInOutQuad", 0.125f, 0.5f, 0.875f},
      {"easeOutQuad", 0.4375f, 0.75f, 0.9375f},
      {"easeOutCubic", 0.578125f, 0.875f, 0.984375f},
      {"easeInCubic", 0.015625f, 0.125f, 0.421875f},
      {"easeInOutCubic", 0.0625f, 0.5f, 0.9375f},
      {"easeOutQuint", 0.76269531f, 0.96875f, 0.99902344f},
  };
  for (const auto& c : cases) {
    auto ease = EaseFromName(c.name);
    ASSERT_TRUE(ease.has_value()) << c.name;
    EXPECT_EQ(EaseName(*ease), c.name);
    EXPECT_FLOAT_EQ(Evaluate(*ease, 0.0f), 0.0f) << c.name;
    EXPECT_FLOAT_EQ(Evaluate(*ease, 0.25f), c.at25) << c.name;
    EXPECT_FLOAT_EQ(Evaluate(*ease, 0.5f), c.at50) << c.name;
    EXPECT_FLOAT_EQ(Evaluate(*ease, 0.75f), c.at75) << c.name;
    EXPECT_FLOAT_EQ(Evaluate(*ease, 1.0f), 1.0f) << c.name;
    // Input past the end is held at 1, so a late step cannot overshoot.
    EXPECT_FLOAT_EQ(Evaluate(*ease, 1.5f), 1.0f) << c.name;
  }
  EXPECT_FALSE(EaseFromName("bounce").has_value());
}

TEST(Tween, ValueByDurationWithDelayAndCompletion) {
  TimeServices time;
  // No tween here produces -1, so the value marks a setter that has not yet been called.
  float value = -1.0f;
  int completed = 0;
  time.tweens.Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetDelay(0.5f).OnComplete([&] { ++completed; });
  time.StepTicks(29);
  EXPECT_FLOAT_EQ(value, -1.0f);  // still waiting out the delay
  time.StepTicks(1);
  EXPECT_FLOAT_EQ(value, 0.0f);
  time.StepSeconds(0.5);
  EXPECT_NEAR(value, 5.0f, 0.01f);
  // Only 0.5 s remained; the longer step must land exactly on the end value and complete once.
  time.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(time.Animating());
}

TEST(Tween, MoveBySpeedTakesDistanceOverSpeed) {
  TimeServices time;
  Vec2 position;
  bool done = false;
  // 400 units at 400 per second: one second.
  time.tweens.Move({0, 0}, {0, 400}, 400.0f, [&](Vec2 p) { position = p; })
      .SetSpeedBased()
      .SetEase(Ease::EaseOutQuint)
      .OnComplete([&] { done = true; });
  // SetSpeedBased makes the third argument of Move a speed; as a duration it would mean 400
  // seconds. The move takes 60 ticks, so 59 leave it one short.
  time.StepTicks(59);
  EXPECT_FALSE(done);
  EXPECT_GT(position.y, 399.0f);  // easeOutQuint is nearly there well before the end
  time.StepTicks(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(position, (Vec2{0, 400}));
}

TEST(Tween, StopWithAndWithoutCompleting) {
  TimeServices time;
  float a = 0, b = 0;
  int aDone = 0, bDone = 0;
  auto ta = time.tweens.Value(0, 1, 1, [&](float v) { a = v; }).OnComplete([&] { ++aDone; });
  auto tb = time.tweens.Value(0, 1, 1, [&](float v) { b = v; }).OnComplete([&] { ++bDone; });
  time.StepSeconds(0.25);
  // Kill(false) freezes the value and skips the completion callback, while Kill(true) jumps to the
  // end value and calls it.
  ta.Kill(false);
  tb.Kill(true);
  float aAtKill = a;
  time.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(a, aAtKill);
  EXPECT_EQ(aDone, 0);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(bDone, 1);
  EXPECT_FALSE(ta.IsActive());
  ta.Kill(true);  // a finished handle is inert
  EXPECT_EQ(aDone, 0);
}

TEST(Tween, KillTweensOfATargetAndChainFromCallbacks) {
  TimeServices time;
  int owner = 0;
  float value = 0, chained = 0;
  // The address of owner serves only as a key for KillTweensOf; its value is not read.
  time.tweens.Value(0, 1, 1, [&](float v) { value = v; }).SetTarget(&owner);
  time.tweens.Value(0, 1, 0.1f, [](float) {}).OnComplete([&] {
    // A tween made from a completion callback starts on the next update.
    time.tweens.Value(0, 2, 0.1f, [&](float v) { chained = v; });
  });
  // The short tween and the one chained to it take about 0.2 s together, so both finish here while
  // the targeted one is halfway.
  time.StepSeconds(0.5);
  time.tweens.KillTweensOf(&owner);
  float frozen = value;
  time.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(value, frozen);
  EXPECT_FLOAT_EQ(chained, 2.0f);
  EXPECT_TRUE(time.tweens.Empty());
}
