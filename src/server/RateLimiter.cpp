#include "server/RateLimiter.h"

namespace cryptmoor::server {

RateLimiter::RateLimiter(int maxEventsIn, int64_t windowSecondsIn)
    : maxEvents(maxEventsIn), windowSeconds(windowSecondsIn) {}

void RateLimiter::Prune(std::deque<int64_t>& list, int64_t now) const {
  while (!list.empty() && list.front() <= now - windowSeconds) list.pop_front();
}

void RateLimiter::PruneKeys(int64_t now) {
  // A sweep at most once a window keeps the table from growing with every address that ever failed.
  if (now - lastSweep < windowSeconds) return;
  lastSweep = now;
  for (auto it = events.begin(); it != events.end();) {
    Prune(it->second, now);
    it = it->second.empty() ? events.erase(it) : std::next(it);
  }
}

bool RateLimiter::IsLimited(const std::string& key, int64_t now) {
  if (maxEvents <= 0) return false;
  std::lock_guard lock(mutex);
  auto it = events.find(key);
  if (it == events.end()) return false;
  Prune(it->second, now);
  return static_cast<int>(it->second.size()) >= maxEvents;
}

void RateLimiter::Record(const std::string& key, int64_t now) {
  if (maxEvents <= 0) return;
  std::lock_guard lock(mutex);
  PruneKeys(now);
  auto& list = events[key];
  Prune(list, now);
  list.push_back(now);
  // Only the newest maxEvents matter to IsLimited, so an attacker cannot grow one list without bound.
  while (static_cast<int>(list.size()) > maxEvents) list.pop_front();
}

void RateLimiter::Forget(const std::string& key) {
  std::lock_guard lock(mutex);
  events.erase(key);
}

}  // namespace cryptmoor::server
