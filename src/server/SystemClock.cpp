/*
 * Reads the system's wall clock and truncates it to whole seconds since its epoch.
 */
#include "server/SystemClock.h"

#include <chrono>

namespace cryptmoor::server {

int64_t SystemClock::NowSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace cryptmoor::server
