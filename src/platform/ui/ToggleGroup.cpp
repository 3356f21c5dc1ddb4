/*
 * Keeps non-owning pointers to its toggles and turns the others off when one comes on. Toggle and
 * group each cut the link when destroyed, so either may go first.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace cryptmoor::platform {

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : toggles) t->DropGroup();
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(toggles.begin(), toggles.end(), toggle) == toggles.end()) toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase(toggles, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  for (Toggle* t : toggles) {
    // Listeners run inside this loop over the live list, so they must not register or unregister
    // toggles of this group.
    if (t != toggle && t->IsOn()) t->SetIsOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles) {
    if (t->IsOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  bool saved = allowSwitchOff;
  // SetIsOn refuses to turn off the last toggle that is on, so the rule is lifted for the loop and
  // restored afterwards.
  allowSwitchOff = true;
  for (Toggle* t : toggles) t->SetIsOn(false);
  allowSwitchOff = saved;
}

}  // namespace cryptmoor::platform
