#pragma once
// An on/off switch; `graphic` (a check mark, a tab's lit face) is shown only while on.
#include "platform/ui/Selectable.h"

namespace cryptmoor::platform {

class ToggleGroup;

class Toggle : public SelectableWidget {
 public:
  explicit Toggle(std::string name = {}) : SelectableWidget(std::move(name)) {}
  ~Toggle() override;

  bool IsOn() const { return isOn; }
  // Listeners hear only real changes; `notify` false changes silently (restoring stored settings).
  void SetIsOn(bool value, bool notify = true);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group; }
  void DropGroup() { group = nullptr; }
  void AddListener(std::function<void(bool)> listener) { onValueChanged.push_back(std::move(listener)); }

  void OnClick(const PointerEvent&) override { Flip(); }
  void OnSubmit() override { Flip(); }

  Widget* graphic = nullptr;

 private:
  void Flip();
  bool isOn = false;
  ToggleGroup* group = nullptr;
  std::vector<std::function<void(bool)>> onValueChanged;
};

}  // namespace cryptmoor::platform
