/*
 * Carries callbacks from other threads to the one that pumps, in the order they were posted.
 */
#include "platform/backend/MainThreadQueue.h"

namespace cryptmoor::platform {

void MainThreadQueue::Post(std::function<void()> callback) {
  if (!callback) return;
  {
    std::lock_guard lock(mutex);
    callbacks.push_back(std::move(callback));
  }
  posted.notify_all();
}

std::size_t MainThreadQueue::PumpCallbacks() {
  std::deque<std::function<void()>> due;
  {
    std::lock_guard lock(mutex);
    // Taken out in one swap so that callbacks run without the lock: one may post again, and that
    // waits for the next pump.
    due.swap(callbacks);
  }
  for (auto& callback : due) callback();
  return due.size();
}

bool MainThreadQueue::WaitForCallbacks(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex);
  return posted.wait_for(lock, timeout, [this] { return !callbacks.empty(); });
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex);
  return callbacks.size();
}

}  // namespace cryptmoor::platform
