#pragma once
// Common parts of the layout groups: padding, spacing, where the children sit when they do not fill it.
#include "platform/ui/Widget.h"

namespace cryptmoor::platform {

// Where children sit inside the group: upper/middle/lower × left/center/right.
enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Widget {
 public:
  using Widget::Widget;
  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

 protected:
  // 0, 0.5 or 1 along an axis (x from the left, y from the top).
  float AlignmentFraction(int axis) const;
  std::vector<Widget*> LaidOutChildren() const;
};

}  // namespace cryptmoor::platform
