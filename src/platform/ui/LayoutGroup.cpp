/*
 * Gives derived layout groups an alignment fraction for each axis and the filtered list of
 * children to place.
 */
#include "platform/ui/LayoutGroup.h"

namespace cryptmoor::platform {

float LayoutGroup::AlignmentFraction(int axis) const {
  // The enum runs in rows of three: MiddleRight is 5, so x is 5 % 3 = 2, giving 1, and y is 5 / 3
  // = 1, giving 0.5.
  int i = static_cast<int>(childAlignment);
  return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

std::vector<Widget*> LayoutGroup::LaidOutChildren() const {
  std::vector<Widget*> out;
  for (auto& c : children) {
    if (c->active && !c->layout.ignoreLayout) out.push_back(c.get());
  }
  return out;
}

}  // namespace cryptmoor::platform
