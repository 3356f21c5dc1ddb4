/*
 * Stores errors in the order they are added and joins them into a report, which is empty when
 * there are none.
 */
#include "core/ContentErrors.h"

namespace cryptmoor {

void ContentErrors::Add(std::string file, std::string path, std::string message) {
  errors.push_back({std::move(file), std::move(path), std::move(message)});
}

std::string ContentErrors::ToString() const {
  std::string text;
  for (const auto& error : errors) text += error.ToString() + "\n";
  return text;
}

}  // namespace cryptmoor
