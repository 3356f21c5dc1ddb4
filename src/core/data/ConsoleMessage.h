#pragma once
// One console line: a term key, the texts for its placeholders, and its tone.
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "core/Enums.h"
#include "core/IData.h"

namespace cryptmoor {

struct ConsoleMessage : IData {
  std::string message;                           // term key
  std::optional<std::vector<std::string>> args;  // none: a line without arguments
  ConsoleMessageType type = ConsoleMessageType::Regular;

  ConsoleMessage() = default;
  explicit ConsoleMessage(std::string key) : message(std::move(key)) {}
  ConsoleMessage(std::string key, std::optional<std::vector<std::string>> args, ConsoleMessageType type)
      : message(std::move(key)), args(std::move(args)), type(type) {}
};

}  // namespace cryptmoor
