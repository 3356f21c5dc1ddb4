#pragma once
// A horizontal or vertical row of children: each gets its preferred size (squeezed towards its minimum when
// the row is too short), spare room goes to flexible children, and without any the row is aligned.
#include "platform/ui/LayoutGroup.h"

namespace cryptmoor::platform {

class BoxLayoutGroup : public LayoutGroup {
 public:
  explicit BoxLayoutGroup(std::string name = {}, bool vertical = false)
      : LayoutGroup(std::move(name)), vertical(vertical) {}

  void LayoutChildren() override;

  bool vertical = false;
  float spacing = 0;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = false, childForceExpandHeight = false;

 protected:
  float OwnMinSize(int axis) const override;
  float OwnPreferredSize(int axis) const override;

 private:
  float Sum(int axis, bool preferred) const;
};

}  // namespace cryptmoor::platform
