/*
 * Collects hover, press and keyboard selection flags from the event hooks, reduces them to one
 * state and writes that state's colour to the target graphic. The tint is stored rather than
 * worked out while drawing, so each hook sets its flag first and then calls Refresh. Code that
 * changes `interactable`, the colours or a canvas group directly has to call Refresh itself for
 * the tint to follow.
 */
#include "platform/ui/Selectable.h"

namespace cryptmoor::platform {

SelectableWidget::SelectableWidget(std::string name) : Widget(std::move(name)) {
  raycastTarget = true;
}

SelectionState SelectableWidget::State() const {
  // The order of the tests is the priority. A press shows only while the pointer is over the
  // widget: dragging off it drops the pressed look, and coming back before release restores it.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed && hovered) return SelectionState::Pressed;
  if (hovered) return SelectionState::Highlighted;
  if (selectedByKeyboard) return SelectionState::Selected;
  return SelectionState::Normal;
}

void SelectableWidget::Refresh() {
  if (!targetGraphic) return;
  switch (State()) {
    case SelectionState::Normal: targetGraphic->stateTint = colors.normal; break;
    case SelectionState::Highlighted: targetGraphic->stateTint = colors.highlighted; break;
    case SelectionState::Pressed: targetGraphic->stateTint = colors.pressed; break;
    case SelectionState::Selected: targetGraphic->stateTint = colors.selected; break;
    case SelectionState::Disabled: targetGraphic->stateTint = colors.disabled; break;
  }
  MarkDirty();
}

void SelectableWidget::SetInteractable(bool value) {
  interactable = value;
  Refresh();
}

void SelectableWidget::OnPointerEnter(const PointerEvent&) {
  hovered = true;
  Refresh();
}
void SelectableWidget::OnPointerExit(const PointerEvent&) {
  hovered = false;
  Refresh();
}
void SelectableWidget::OnPointerDown(const PointerEvent&) {
  pressed = true;
  Refresh();
}
void SelectableWidget::OnPointerUp(const PointerEvent&) {
  pressed = false;
  Refresh();
}
void SelectableWidget::OnSelect(bool on) {
  selectedByKeyboard = on;
  Refresh();
}

}  // namespace cryptmoor::platform
