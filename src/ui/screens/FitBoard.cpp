/*
 * Fits one design box into the widget's rectangle and places the children through the same scale
 * and offset; an empty design size leaves them where they were.
 */
#include "ui/screens/FitBoard.h"

#include <algorithm>

namespace cryptmoor {

using namespace platform;

void FitBoard::LayoutChildren() {
  const Rect box = WorldRect();
  if (designSize.x <= 0 || designSize.y <= 0) return;
  // A 100 by 100 design in a 300 by 50 box with maxScale 1: min(1, 3, 0.5) gives 0.5, and (300 -
  // 50) / 2 = 125 stays free on each side.
  scale = std::max(0.01f, std::min({maxScale, box.w / designSize.x, box.h / designSize.y}));
  const Vec2 origin{box.x + (box.w - designSize.x * scale) / 2, box.y + (box.h - designSize.y * scale) / 2};
  const Rect design{0, 0, designSize.x, designSize.y};
  for (const auto& child : children) {
    const Rect r = child->rect.Compute(design);
    child->SetWorldRect({origin.x + r.x * scale, origin.y + r.y * scale, r.w * scale, r.h * scale});
  }
}

}  // namespace cryptmoor
