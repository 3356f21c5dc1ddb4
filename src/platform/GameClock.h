#pragma once
// All game time is virtual: a count of fixed 1/60 s ticks. The window feeds it real time, tests and headless
// tools advance it themselves, so a run behaves the same whatever the frame rate.
#include <cstdint>

namespace cryptmoor::platform {

class GameClock {
 public:
  static constexpr int32_t TICKS_PER_SECOND = 60;
  static constexpr double TICK_SECONDS = 1.0 / TICKS_PER_SECOND;
  // After a stall (a debugger, a suspended laptop) the game catches up at most this many ticks at once
  // rather than spiralling; the rest of the stall is dropped.
  static constexpr int32_t MAX_CATCH_UP_TICKS = 240;

  int64_t Tick() const { return tick; }
  double Time() const { return static_cast<double>(tick) * TICK_SECONDS; }
  float DeltaTime() const { return static_cast<float>(TICK_SECONDS); }

  // Moves virtual time on; the caller runs the tick's work.
  void Advance(int64_t ticks = 1) { tick += ticks; }

  // Adds real seconds to the accumulator and answers how many whole ticks are now due (capped).
  int32_t AccumulateRealTime(double seconds);
  // Real seconds until the next tick is due.
  double SecondsUntilNextTick() const { return TICK_SECONDS - accumulator; }

  // Ticks needed for a wait of `seconds`: the first tick whose time has reached the wait, at least one.
  static int64_t TicksFor(double seconds);

 private:
  int64_t tick = 0;
  double accumulator = 0.0;
};

}  // namespace cryptmoor::platform
