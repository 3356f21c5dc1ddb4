#pragma once

#include <cstdint>

namespace cryptmoor::server {

// Wall-clock time in whole seconds since 1970 (UTC). The server asks only this, so tests can move "today".
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowSeconds() const = 0;
};

}  // namespace cryptmoor::server
