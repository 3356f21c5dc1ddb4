#pragma once
// A widget's rectangle relative to its parent: anchors (fractions of the parent), a pivot (fraction of
// itself), the pivot's offset from the anchor point and the size beyond the anchors' span. Canvas units,
// y upwards, origin at the parent's bottom-left; a computed Rect stores its bottom-left corner in x, y.
#include "platform/draw/Geometry.h"

namespace cryptmoor::platform {

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  Rect Compute(const Rect& parent) const;
  // Distances of the rectangle's corners from the anchors' corners.
  Vec2 OffsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vec2 OffsetMax() const { return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)}; }
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

  // Common set-ups.
  static RectTransform Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  static RectTransform At(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
};

}  // namespace cryptmoor::platform
