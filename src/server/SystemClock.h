/*
 * Plugs the machine's wall clock into code written against Clock.
 */
#pragma once

#include "server/Clock.h"

namespace cryptmoor::server {

class SystemClock final : public Clock {
 public:
  int64_t NowSeconds() const override;
};

}  // namespace cryptmoor::server
