#pragma once
// Children in equal cells, row by row from the top-left; the column count is fixed, follows from a fixed
// row count, or is as many as fit the width.
#include "platform/ui/LayoutGroup.h"

namespace cryptmoor::platform {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  using LayoutGroup::LayoutGroup;
  void LayoutChildren() override;
  // Columns and rows the current children take at the current width.
  std::pair<int, int> GridSize() const;

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

 protected:
  float OwnPreferredSize(int axis) const override;
  float OwnMinSize(int axis) const override { return OwnPreferredSize(axis); }
};

}  // namespace cryptmoor::platform
