#pragma once
// A character status: which definition, and how long it still lasts.
#include <cstdint>
#include <string>
#include "core/IData.h"

namespace cryptmoor {

struct StatusData : IData {
  std::string id;  // the status definition's id
  int32_t currentDuration = 0;
};

}  // namespace cryptmoor
