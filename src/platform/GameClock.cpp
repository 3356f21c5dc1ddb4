/*
 * Turns real time into whole due ticks and waits into tick counts; neither moves the clock itself,
 * which is left to Advance.
 */
#include "platform/GameClock.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform {

int32_t GameClock::AccumulateRealTime(double seconds) {
  if (seconds > 0.0) accumulator += seconds;
  auto due = static_cast<int64_t>(accumulator / TICK_SECONDS);
  if (due > MAX_CATCH_UP_TICKS) {
    accumulator = 0.0;
    return MAX_CATCH_UP_TICKS;
  }
  // The fraction of a tick stays for the next call: 0.04 s is 2.4 ticks, so 2 are due and 0.4
  // waits.
  accumulator -= static_cast<double>(due) * TICK_SECONDS;
  return static_cast<int32_t>(due);
}

int64_t GameClock::TicksFor(double seconds) {
  // The small tolerance keeps 0.5 s at exactly 30 ticks despite binary fractions.
  double ticks = std::ceil(seconds * TICKS_PER_SECOND - 1e-6);
  return std::max<int64_t>(1, static_cast<int64_t>(ticks));
}

}  // namespace cryptmoor::platform
