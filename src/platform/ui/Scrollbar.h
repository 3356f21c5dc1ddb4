#pragma once
// A vertical or horizontal bar whose handle shows how much of a longer content is in view. Dragging the
// handle or pressing the track moves `value` (0 bottom/left … 1 top/right).
#include "platform/ui/Selectable.h"

namespace cryptmoor::platform {

class Scrollbar : public SelectableWidget {
 public:
  explicit Scrollbar(std::string name = {}, bool vertical = true)
      : SelectableWidget(std::move(name)), vertical(vertical) {}

  void LayoutChildren() override;
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

  void SetValue(float v, bool notify = true);
  float Value() const { return value; }

  bool vertical = true;
  float size = 0.2f;  // handle length as a fraction of the bar
  Widget* handle = nullptr;
  std::vector<std::function<void(float)>> onValueChanged;

 private:
  void MoveTo(Vec2 pixel);
  float value = 1.0f;
};

}  // namespace cryptmoor::platform
