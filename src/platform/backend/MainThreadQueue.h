#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace cryptmoor::platform {

// Hands work from background threads to the game loop. Any thread may Post; only the main thread calls
// PumpCallbacks, once per tick, so every answer touches game state on the thread that owns it.
class MainThreadQueue {
 public:
  void Post(std::function<void()> callback);

  // Runs the callbacks queued before the call; ones they queue themselves wait for the next tick, so a
  // callback that re-posts itself cannot stall the loop. Returns how many ran.
  std::size_t PumpCallbacks();

  // For tools and tests that have no frame loop: blocks until something is queued or the timeout passes.
  bool WaitForCallbacks(std::chrono::milliseconds timeout);

  std::size_t Pending() const;

 private:
  mutable std::mutex mutex;
  std::condition_variable posted;
  std::deque<std::function<void()>> callbacks;
};

}  // namespace cryptmoor::platform
