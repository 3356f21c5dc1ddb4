/*
 * Turns anchors, pivot, position and size into a rectangle, and corner offsets back into position
 * and size.
 */
#include "platform/ui/RectTransform.h"

namespace cryptmoor::platform {

Rect RectTransform::Compute(const Rect& parent) const {
  const float ax0 = parent.x + parent.w * anchorMin.x, ay0 = parent.y + parent.h * anchorMin.y;
  const float ax1 = parent.x + parent.w * anchorMax.x, ay1 = parent.y + parent.h * anchorMax.y;
  // With a parent 200 wide at x = 0, anchors 0 and 1 and sizeDelta.x = -20, w is 180; a pivot of
  // 0.5 puts px at 100 and the left edge at 10.
  const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

// Set the pivot before calling this: the position is derived from it, and a later change moves any
// rectangle whose sizeDelta is not zero.
void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  sizeDelta = offsetMax - offsetMin;
  anchoredPosition = offsetMin + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

RectTransform RectTransform::Stretch(float left, float bottom, float right, float top) {
  RectTransform r;
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  // Right and top are margins, so they are negated to pull the far corner inwards from its anchor.
  r.SetOffsets({left, bottom}, {-right, -top});
  return r;
}

RectTransform RectTransform::At(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  RectTransform r;
  r.anchorMin = r.anchorMax = anchor;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

}  // namespace cryptmoor::platform
