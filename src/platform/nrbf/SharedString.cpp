/*
 * Builds the shared block with its hash computed once, and supplies function-local statics for
 * empty text, which has no block.
 */
#include "platform/nrbf/SharedString.h"

#include <utility>

namespace cryptmoor::platform::nrbf {

SharedString::SharedString(std::string_view text) {
  if (!text.empty())
    block = std::make_shared<const Block>(Block{std::string(text), std::hash<std::string_view>{}(text)});
}

SharedString::SharedString(std::string&& text) {
  if (text.empty()) return;
  // Hashed before the move, which leaves text without its contents.
  const size_t hash = std::hash<std::string_view>{}(text);
  block = std::make_shared<const Block>(Block{std::move(text), hash});
}

const std::string& SharedString::EmptyString() {
  static const std::string empty;
  return empty;
}

size_t SharedString::EmptyHash() {
  static const size_t hash = std::hash<std::string_view>{}(std::string_view());
  return hash;
}

}  // namespace cryptmoor::platform::nrbf
