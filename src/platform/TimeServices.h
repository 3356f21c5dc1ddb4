#pragma once
// The clock, the scheduler and the tweens of one game, stepped together in the order every tick uses:
// due calls and sequences, then tweens, then end-of-frame work.
#include "platform/GameClock.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace cryptmoor::platform {

class TimeServices {
 public:
  TimeServices() : scheduler(clock) {}

  // One tick: per-tick game updates run between Advance and Step in the game's own loop.
  void Step() {
    clock.Advance(1);
    scheduler.RunDue();
    tweens.Update(GameClock::TICK_SECONDS);
    scheduler.RunEndOfFrame();
  }
  // Runs `ticks` ticks (tests and headless tools).
  void StepTicks(int64_t ticks) {
    for (int64_t i = 0; i < ticks; ++i) Step();
  }
  void StepSeconds(double seconds) { StepTicks(GameClock::TicksFor(seconds)); }

  bool Animating() const { return !tweens.Empty(); }

  GameClock clock;
  Scheduler scheduler;
  TweenManager tweens;
};

}  // namespace cryptmoor::platform
