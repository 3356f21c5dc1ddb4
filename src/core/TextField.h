#pragma once
// The state of a text widget as game code sees it: just the text. The interface layer maps it onto real
// widgets; headless runs and tests read `text` directly.
#include <string>

namespace cryptmoor {

struct TextField {
  std::string text;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace cryptmoor
