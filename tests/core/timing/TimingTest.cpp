/*
 * Runs delayed calls, an action queue and dissolve effects against a stepped clock and checks what
 * happened and at which tick. The object under test is built on the fixture's scheduler, and its
 * work advances only when a test steps the time. Sixty ticks make a second, so a 0.25 s delay
 * lands on tick 15. Call order is read from the shared log, the effects from their material values
 * and running flags.
 */
#include "core/timing/ActionQueue.h"
#include "core/timing/DelayedCalls.h"
#include "core/timing/DissolveEffects.h"

#include "platform/TimeServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace cryptmoor;

namespace {
struct Timing : ::testing::Test {
  platform::TimeServices time;
  std::vector<std::string> log;
  // The tick is read when the returned function runs, not when it is made, so an entry shows the
  // moment of the call. It captures the fixture, which must outlive it.
  std::function<void()> Note(std::string s) {
    return [this, s] { log.push_back(std::to_string(time.clock.Tick()) + ":" + s); };
  }
};
}  // namespace

TEST_F(Timing, ZeroDelayCallsFunctionThenCallbackBeforeReturning) {
  DelayedCalls calls(time.scheduler);
  calls.DelayFunction(Note("function"), 0.0f, Note("callback"));
  EXPECT_EQ(log, (std::vector<std::string>{"0:function", "0:callback"}));

  calls.DelayFunction(Note("later"), 0.25f, Note("later callback"));
  // Without a delay argument the call waits for the next tick, so it runs at tick 1, ahead of the
  // 0.25 s call queued before it.
  calls.DelayFunction(Note("end of frame"));
  EXPECT_EQ(log.size(), 2u);
  time.StepTicks(20);
  EXPECT_EQ(
      log, (std::vector<std::string>{"0:function", "0:callback", "1:end of frame", "15:later", "15:later callback"}));
}

TEST_F(Timing, DelayedCallsStopWithTheirOwner) {
  auto calls = std::make_unique<DelayedCalls>(time.scheduler);
  calls->DelayFunction(Note("never"), 1.0f);
  calls->DelayMusicPlaylist(Note("never music"), 3.0f);
  time.StepTicks(10);
  // Destroyed at tick 10, before either call is due at ticks 60 and 180; the five seconds after it
  // pass both.
  calls.reset();
  time.StepSeconds(5);
  EXPECT_TRUE(log.empty());
}

TEST_F(Timing, MusicPlaylistStepCanBeCalledOff) {
  DelayedCalls calls(time.scheduler);
  calls.DelayMusicPlaylist(Note("now"), 0.0f);
  calls.DelayMusicPlaylist(Note("next track"), 3.0f);
  EXPECT_TRUE(calls.IsMusicDelayPending());
  time.StepSeconds(1);
  calls.StopDelayMusicPlaylist();
  EXPECT_FALSE(calls.IsMusicDelayPending());
  // Queued at tick 60, so it is due at 60 + 180 = 240. A surviving "next track" would have logged
  // at 180.
  calls.DelayMusicPlaylist(Note("replacement"), 3.0f);
  time.StepSeconds(5);
  EXPECT_EQ(log, (std::vector<std::string>{"0:now", "240:replacement"}));
}

TEST_F(Timing, ActionQueueWaitsBeforeAndAfterEachAction) {
  ActionQueue queue(time.scheduler);
  queue.Add(Note("A"), 0.5f, 1.0f);
  queue.Add(Note("B"), 0.0f, 0.0f);
  EXPECT_EQ(queue.Count(), 1);  // A has been taken off and waits its 0.5 s
  time.StepSeconds(2);
  // A waits 30 ticks and runs at 30, then its wait of 60 ticks afterwards holds B back until 90.
  EXPECT_EQ(log, (std::vector<std::string>{"30:A", "90:B"}));
  EXPECT_FALSE(queue.IsExecuting());
  EXPECT_EQ(queue.Count(), 0);

  // Without waits an idle queue runs the action at once.
  queue.Add(Note("C"), 0.0f, 0.0f);
  EXPECT_EQ(log.back(), "120:C");
}

TEST_F(Timing, StoppingTheQueueCancelsWhatWaits) {
  ActionQueue queue(time.scheduler);
  queue.Add(Note("A"), 0.5f, 1.0f);
  queue.Add(Note("B"), 0.0f, 0.0f);
  time.StepSeconds(1.0);  // A has run; B waits out A's second after
  queue.Stop();
  EXPECT_EQ(queue.Count(), 0);
  time.StepSeconds(3);
  EXPECT_EQ(log, std::vector<std::string>{"30:A"});

  // An action may stop its own queue: nothing after it runs.
  queue.Add([&] { queue.Stop(); }, 0.1f, 0.0f);
  queue.Add(Note("after stop"), 0.0f, 0.0f);
  // The stopping action is already off the queue and waiting its 0.1 s, so only "after stop" is
  // counted.
  EXPECT_EQ(queue.Count(), 1);
  time.StepSeconds(1);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(queue.IsExecuting());
}

TEST_F(Timing, ManyImmediateActionsRunWithoutDeepening) {
  ActionQueue queue(time.scheduler);
  int runs = 0;
  // Queued from inside the first action, so all of them run in one pass of the loop.
  queue.Add(
      [&] {
        for (int i = 0; i < 100000; ++i) queue.Add([&] { ++runs; }, 0.0f, 0.0f);
      },
      0.0f, 0.0f);
  EXPECT_EQ(runs, 100000);
}

TEST_F(Timing, DeathEffectFollowsItsCurveAndIgnoresASecondRequest) {
  DissolveEffects effects(time.scheduler);
  effects.deathAnimation = platform::AnimationCurve({{0.0f, 0.0f}, {1.0f, 2.0f}});
  // A marker outside the curve's 0 to 2, so any write by the ignored request would show.
  effects.chapelDeathMaterial.value = -1.0f;
  effects.PlayDeathAnimation(false, 1.5f);
  EXPECT_TRUE(effects.isDeathAnimation);
  EXPECT_FLOAT_EQ(effects.deathMaterial.value, 0.0f);
  time.StepSeconds(0.75);
  // Halfway through 1.5 s the curve gives 1. One tick is 1/90 of the run, about 0.022 on a
  // straight line, hence the tolerance.
  EXPECT_NEAR(effects.deathMaterial.value, 1.0f, 0.03f);

  effects.PlayDeathAnimation(true, 0.1f);  // ignored: one is running
  time.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(effects.chapelDeathMaterial.value, -1.0f);
  EXPECT_TRUE(effects.isDeathAnimation);

  time.StepSeconds(0.5);
  EXPECT_FALSE(effects.isDeathAnimation);
  EXPECT_FLOAT_EQ(effects.deathMaterial.value, 2.0f);

  effects.PlayDeathAnimation(true, 1.0f);  // free again: a holy death burns
  EXPECT_EQ(effects.chapelDeathMaterial.shaderValue, "Burn_Value");
  time.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(effects.chapelDeathMaterial.value, 2.0f);
}

TEST_F(Timing, SpawnEffectRunsBackwardsAndNonPositiveTimesAreInstant) {
  DissolveEffects effects(time.scheduler);
  effects.spawnAnimation = platform::AnimationCurve({{0.0f, 10.0f}, {1.0f, 20.0f}});
  effects.PlaySpawnAnimation(1.0f);
  EXPECT_FLOAT_EQ(effects.spawnMaterial.value, 20.0f);
  time.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(effects.spawnMaterial.value, 10.0f);
  EXPECT_FALSE(effects.isSpawnAnimation);

  for (float instant : {-1.0f, 0.0f}) {
    // Clears the 10 left by the previous run, so the check passes only if this call writes the end
    // value itself.
    effects.spawnMaterial.value = 0.0f;
    effects.PlaySpawnAnimation(instant);
    EXPECT_FLOAT_EQ(effects.spawnMaterial.value, 10.0f) << instant;
    EXPECT_FALSE(effects.isSpawnAnimation) << instant;
  }
}
