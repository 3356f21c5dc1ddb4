#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Without allowSwitchOff, a click on the
// toggle that is on leaves it on (tabs); with it, the group may end with none on.
#include <vector>

namespace cryptmoor::platform {

class Toggle;

class ToggleGroup {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup&) = delete;
  ToggleGroup& operator=(const ToggleGroup&) = delete;
  ~ToggleGroup();

  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle);
  bool AnyTogglesOn() const;
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff();
  const std::vector<Toggle*>& Toggles() const { return toggles; }

  bool allowSwitchOff = false;

 private:
  std::vector<Toggle*> toggles;
};

}  // namespace cryptmoor::platform
