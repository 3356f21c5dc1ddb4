#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cryptmoor::server {

// Counts events (failed logins) per key over a sliding window. Kept in memory: each server process
// limits on its own, which still bounds guessing to a known rate per process.
class RateLimiter {
 public:
  RateLimiter(int maxEvents, int64_t windowSeconds);

  bool IsLimited(const std::string& key, int64_t now);
  void Record(const std::string& key, int64_t now);
  void Forget(const std::string& key);

 private:
  void Prune(std::deque<int64_t>& events, int64_t now) const;
  void PruneKeys(int64_t now);

  int maxEvents;
  int64_t windowSeconds;
  std::mutex mutex;
  std::unordered_map<std::string, std::deque<int64_t>> events;
  int64_t lastSweep = 0;
};

}  // namespace cryptmoor::server
