#pragma once
// A viewport that clips a taller (or wider) content and moves it with the wheel, by dragging, or through a
// scroll bar. Movement is clamped: the content never leaves a gap at either end.
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Widget.h"

namespace cryptmoor::platform {

class ScrollView : public Widget {
 public:
  explicit ScrollView(std::string name = {});

  void LayoutChildren() override;
  bool HandlesScroll() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnScroll(Vec2 delta) override;
  void OnDrag(const PointerEvent& e) override;

  // 1 shows the top (or left end), 0 the bottom (right end).
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  float ScrollRange() const;  // content height beyond the viewport, canvas units
  float Offset() const { return offset; }

  Widget* viewport = nullptr;
  Widget* content = nullptr;
  Scrollbar* scrollbar = nullptr;
  float scrollSensitivity = 40.0f;  // canvas units per wheel step

 private:
  void SetOffset(float value);
  float offset = 0;  // how far the content has moved up
};

}  // namespace cryptmoor::platform
