/*
 * Scrolls a content widget inside a clipping viewport by keeping one offset between 0 and the
 * scroll range. Wheel, drag and scroll bar input all end in SetOffset, which clamps, moves the
 * content's anchored position and marks the canvas dirty. The layout pass then measures the
 * content, clamps the offset again in case the sizes changed, and passes handle size and position
 * to the scroll bar.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Canvas.h"

#include <algorithm>

namespace cryptmoor::platform {

ScrollView::ScrollView(std::string name) : Widget(std::move(name)) {
  auto& vp = Add<Widget>("Viewport");
  vp.rect = RectTransform::Stretch();
  vp.clipChildren = true;
  vp.raycastTarget = true;
  viewport = &vp;
  auto& c = vp.Add<Widget>("Content");
  c.rect = RectTransform::Stretch();
  content = &c;
}

float ScrollView::ScrollRange() const {
  if (!viewport || !content) return 0;
  return std::max(0.0f, content->WorldRect().h - viewport->WorldRect().h);
}

void ScrollView::SetOffset(float value) {
  // The range comes from the last layout's rectangles, so content that has just grown can be
  // scrolled further only after the next layout.
  float clamped = std::clamp(value, 0.0f, ScrollRange());
  if (clamped == offset) return;
  offset = clamped;
  if (content) content->rect.anchoredPosition = {0, offset};
  // Silent, because the bar's listener leads straight back to this method.
  if (scrollbar) scrollbar->SetValue(VerticalNormalizedPosition(), false);
  MarkDirty();
}

float ScrollView::VerticalNormalizedPosition() const {
  float range = ScrollRange();
  // Offset 0 is the top: with a range of 400, an offset of 100 gives 0.75. Content that fits
  // counts as being at the top.
  return range > 0 ? 1.0f - offset / range : 1.0f;
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
  SetOffset((1.0f - std::clamp(v, 0.0f, 1.0f)) * ScrollRange());
}

void ScrollView::LayoutChildren() {
  Widget::LayoutChildren();
  if (!viewport || !content) return;
  viewport->SetWorldRect(viewport->rect.Compute(computed));
  const Rect vp = viewport->WorldRect();
  // Short content is stretched to the viewport's height, which makes the range 0 and forces the
  // offset back to 0.
  const float h = std::max(vp.h, content->PreferredSize(1));
  offset = std::clamp(offset, 0.0f, std::max(0.0f, h - vp.h));
  // The content hangs from the viewport's top edge and moves up by the offset; driving its rect transform
  // (not just its rectangle) keeps the viewport's own layout pass from undoing it.
  content->rect.anchorMin = {0, 1};
  content->rect.anchorMax = {1, 1};
  content->rect.pivot = {0.5f, 1};
  content->rect.sizeDelta = {0, h};
  content->rect.anchoredPosition = {0, offset};
  content->SetWorldRect(content->rect.Compute(vp));
  if (scrollbar) {
    scrollbar->size = h > 0 ? vp.h / h : 1.0f;
    scrollbar->SetValue(VerticalNormalizedPosition(), false);
    // The check keeps repeated layouts from adding the listener again. The lambda holds `this`, so
    // the bar must not call it once the view is gone.
    if (scrollbar->onValueChanged.empty()) {
      scrollbar->onValueChanged.push_back([this](float v) { SetVerticalNormalizedPosition(v); });
    }
  }
}

void ScrollView::OnScroll(Vec2 delta) {
  SetOffset(offset - delta.y * scrollSensitivity);
}

void ScrollView::OnDrag(const PointerEvent& e) {
  Canvas* canvas = GetCanvas();
  float scale = canvas ? canvas->Scale() : 1.0f;
  // The delta is in window pixels with y downwards, so an upward drag is negative and raises the
  // offset: the content follows the pointer.
  SetOffset(offset - e.delta.y / scale);
}

}  // namespace cryptmoor::platform
