#pragma once

#include <atomic>

#include "server/Clock.h"

namespace cryptmoor::server {

// A clock that moves only when told to; safe to read from the server's threads while a test sets it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t startSeconds) : now(startSeconds) {}
  int64_t NowSeconds() const override { return now.load(); }
  void Set(int64_t seconds) { now.store(seconds); }
  void Advance(int64_t seconds) { now.fetch_add(seconds); }

 private:
  std::atomic<int64_t> now;
};

}  // namespace cryptmoor::server
