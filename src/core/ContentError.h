#pragma once
// One problem found in the content files: which file, where in it, and what is wrong.
#include <string>

namespace cryptmoor {

struct ContentError {
  std::string file;  // relative to the content folder, e.g. "cards.json"
  std::string path;  // e.g. "equipment[2].statModifiers[0].statType"; empty for the file as a whole
  std::string message;

  // "cards.json: equipment[2].statModifiers[0].statType: unknown StatType ..."
  std::string ToString() const { return path.empty() ? file + ": " + message : file + ": " + path + ": " + message; }

  friend bool operator==(const ContentError&, const ContentError&) = default;
};

}  // namespace cryptmoor
