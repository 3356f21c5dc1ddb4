/*
 * Maps a value from 0 to 1 to the handle's place along the bar, and a pointer position back to
 * that value. Presses and drags go through MoveTo to SetValue, which stores the value, marks the
 * canvas dirty and calls the listeners; the next layout moves the handle.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/ui/Canvas.h"

#include <algorithm>

namespace cryptmoor::platform {

void Scrollbar::LayoutChildren() {
  Widget::LayoutChildren();
  if (!handle) return;
  // The lower limit keeps the handle visible for very long content. MoveTo applies the same
  // limits, so both agree on how far the handle can travel.
  const float s = std::clamp(size, 0.05f, 1.0f);
  const Rect& r = computed;
  if (vertical) {
    float h = r.h * s;
    handle->SetWorldRect({r.x, r.y + (r.h - h) * value, r.w, h});
  } else {
    float w = r.w * s;
    handle->SetWorldRect({r.x + (r.w - w) * value, r.y, w, r.h});
  }
}

void Scrollbar::SetValue(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == value) return;
  value = v;
  MarkDirty();
  if (!notify) return;
  // Looping over a copy lets a listener add or remove listeners without invalidating the
  // iteration.
  auto listeners = onValueChanged;
  for (auto& l : listeners) l(value);
}

void Scrollbar::MoveTo(Vec2 pixel) {
  Canvas* canvas = GetCanvas();
  if (!canvas || !IsInteractable()) return;
  Vec2 p = canvas->ToCanvas(pixel);
  const Rect& r = computed;
  const float s = std::clamp(size, 0.05f, 1.0f);
  if (vertical) {
    float travel = r.h * (1 - s);
    // Centres the handle on the pointer: a bar 200 high with s = 0.2 has a travel of 160, so a
    // press 100 above its bottom gives (100 - 20) / 160 = 0.5.
    SetValue(travel > 0 ? (p.y - r.y - r.h * s * 0.5f) / travel : 0.0f);
  } else {
    float travel = r.w * (1 - s);
    SetValue(travel > 0 ? (p.x - r.x - r.w * s * 0.5f) / travel : 0.0f);
  }
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
  SelectableWidget::OnPointerDown(e);
  MoveTo(e.position);
}

void Scrollbar::OnDrag(const PointerEvent& e) {
  MoveTo(e.position);
}

}  // namespace cryptmoor::platform
