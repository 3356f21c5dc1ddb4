#pragma once
// Collects every content problem instead of stopping at the first, so one check run shows them all.
#include <string>
#include <vector>

#include "core/ContentError.h"

namespace cryptmoor {

class ContentErrors {
 public:
  void Add(std::string file, std::string path, std::string message);
  bool Empty() const { return errors.empty(); }
  size_t Count() const { return errors.size(); }
  const std::vector<ContentError>& All() const { return errors; }
  // One line per error.
  std::string ToString() const;

 private:
  std::vector<ContentError> errors;
};

}  // namespace cryptmoor
