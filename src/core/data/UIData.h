#pragma once
// The consoles' lines: one row per console, MAX_LINES cells each, empty cells none.
#include <cstdint>
#include <memory>
#include <vector>
#include "core/data/ConsoleMessage.h"
#include "core/IData.h"

namespace cryptmoor {

struct UIData : IData {
  static constexpr int32_t MAX_LINES = 5;

  // Rows of equal length; written as a two-dimensional array.
  std::vector<std::vector<std::shared_ptr<ConsoleMessage>>> consoleMessages;
};

}  // namespace cryptmoor
