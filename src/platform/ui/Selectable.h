#pragma once
// What buttons, toggles and input fields share: an interactable flag, a state (normal, highlighted when the
// pointer is over it or the keyboard has selected it, pressed, disabled) and the tint its target graphic
// takes in each state.
#include "platform/ui/Widget.h"

#include <functional>
#include <vector>

namespace cryptmoor::platform {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Tints multiply the picture, so the resting state sits a little below full brightness: that leaves room
// for a hover (and a keyboard selection) that visibly lights up.
struct ColorBlock {
  Color normal{0.84f, 0.82f, 0.8f, 1.0f};
  Color highlighted{1.0f, 0.97f, 0.88f, 1.0f};
  Color pressed{0.66f, 0.58f, 0.5f, 1.0f};
  Color selected{1.0f, 0.97f, 0.88f, 1.0f};
  Color disabled{0.42f, 0.4f, 0.38f, 0.6f};
};

class SelectableWidget : public Widget {
 public:
  explicit SelectableWidget(std::string name = {});

  bool HandlesPointer() const override { return true; }
  bool Selectable() const override { return IsInteractable(); }
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnSelect(bool on) override;

  bool IsInteractable() const { return interactable && GroupsInteractable(); }
  void SetInteractable(bool value);
  SelectionState State() const;
  // Applies the state's tint to the target graphic (called after every change).
  void Refresh();

  bool interactable = true;
  ColorBlock colors;
  Widget* targetGraphic = nullptr;

 protected:
  bool hovered = false, pressed = false, selectedByKeyboard = false;
};

}  // namespace cryptmoor::platform
