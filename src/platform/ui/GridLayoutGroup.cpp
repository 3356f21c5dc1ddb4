/*
 * Places children in cells of one size. GridSize chooses the columns, and both the preferred size
 * and the placement build on it, so they agree. In flexible mode it reads the current width, so
 * the preferred height is right only once the width has been set.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform {

std::pair<int, int> GridLayoutGroup::GridSize() const {
  const int n = static_cast<int>(LaidOutChildren().size());
  if (n == 0) return {0, 0};
  int cols;
  if (constraint == GridConstraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
  } else if (constraint == GridConstraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    cols = (n + rows - 1) / rows;
  } else {
    float inner = computed.w - padding.left - padding.right;
    // The last column needs no gap after it, so one spacing is added before dividing: 320 wide
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit
    // from rounding down.
    cols = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  }
  cols = std::min(cols, n);
  return {cols, (n + cols - 1) / cols};
}

float GridLayoutGroup::OwnPreferredSize(int axis) const {
  auto [cols, rows] = GridSize();
  if (axis == 0) return padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
  return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::LayoutChildren() {
  for (auto& c : children) {
    if (c->layout.ignoreLayout) c->SetWorldRect(c->rect.Compute(computed));
  }
  auto kids = LaidOutChildren();
  auto [cols, rows] = GridSize();
  if (cols == 0) return;
  const float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
  const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  const float innerW = computed.w - padding.left - padding.right;
  const float innerH = computed.h - padding.top - padding.bottom;
  const float left = computed.x + padding.left + (innerW - blockW) * AlignmentFraction(0);
  const float top = computed.Bottom() - padding.top - (innerH - blockH) * AlignmentFraction(1);
  for (size_t i = 0; i < kids.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    // y is the lower edge of a cell: with top 500, cells of 100 and gaps of 10, row 1 sits at 500
    // - 110 - 100 = 290.
    kids[i]->SetWorldRect({left + col * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y) - cellSize.y,
                           cellSize.x, cellSize.y});
  }
}

}  // namespace cryptmoor::platform
