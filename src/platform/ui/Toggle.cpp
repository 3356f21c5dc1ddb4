/*
 * Holds an on/off value, shows a graphic to match and keeps its group informed. Clicks and submits
 * go through Flip to SetIsOn, which may refuse the change, and otherwise updates the graphic and
 * the group before calling the listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace cryptmoor::platform {

Toggle::~Toggle() {
  // The group holds a plain pointer to this toggle, which would dangle otherwise.
  if (group) group->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (group) group->Unregister(this);
  group = g;
  if (!group) return;
  group->Register(this);
  if (isOn) group->NotifyToggleOn(this);
}

void Toggle::SetIsOn(bool value, bool notify) {
  if (value == isOn) return;
  if (!value && group && !group->allowSwitchOff && group->ActiveToggle() == this) {
    // The last one on stays on unless another toggle of the group takes over.
    bool another = false;
    for (Toggle* t : group->Toggles()) another |= (t != this && t->IsOn());
    if (!another) return;
  }
  // Must be set before the group is told: the group turns the others off through this same method,
  // and each agrees only because it finds this toggle already on.
  isOn = value;
  if (graphic) graphic->active = isOn;
  if (isOn && group) group->NotifyToggleOn(this);
  MarkDirty();
  if (!notify) return;
  auto listeners = onValueChanged;
  for (auto& l : listeners) l(isOn);
}

void Toggle::Flip() {
  if (!IsInteractable() || !ActiveInHierarchy()) return;
  SetIsOn(!isOn);
}

}  // namespace cryptmoor::platform
