#pragma once
// A button: click listeners run on a press and release over it (or Enter/Space while the keyboard has it
// selected), and never while it or a canvas group above it is not interactable.
#include "platform/ui/Selectable.h"

namespace cryptmoor::platform {

class Button : public SelectableWidget {
 public:
  explicit Button(std::string name = {}) : SelectableWidget(std::move(name)) {}

  void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
  void RemoveAllListeners() { onClick.clear(); }
  void OnClick(const PointerEvent&) override { Press(); }
  void OnSubmit() override { Press(); }
  // Runs the listeners as a click would (when interactable).
  void Press();

 private:
  std::vector<std::function<void()>> onClick;
};

}  // namespace cryptmoor::platform
