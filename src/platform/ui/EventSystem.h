#pragma once
// Routes pointer, wheel and keyboard input to the widgets of one canvas. Every entry point answers whether
// the interface took the event; only when it did not should the world (taps on rooms, camera drags) see it.
#include "platform/ui/UiEvents.h"

#include <map>

namespace cryptmoor::platform {

class Canvas;
class Widget;

class EventSystem {
 public:
  explicit EventSystem(Canvas& canvas) : canvas(canvas) {}

  bool PointerMove(const PointerEvent& e);
  bool PointerDown(const PointerEvent& e);
  bool PointerUp(const PointerEvent& e);
  bool Scroll(Vec2 pixel, Vec2 delta);
  bool Key(const KeyEvent& e);
  bool Text(char32_t codepoint);

  void SetFocus(Widget* widget);
  Widget* Focused() const { return focused; }
  void Select(Widget* widget);
  Widget* Selected() const { return selected; }
  Widget* Hovered() const { return hovered; }
  // A widget is going away: drop every link to it.
  void Forget(Widget* widget);

  float dragThreshold = 10.0f;  // pixels

 private:
  struct Press {
    Widget* pressed = nullptr;
    Widget* dragTarget = nullptr;
    Vec2 start;
    bool dragging = false;
  };
  Widget* HandlerAbove(Widget* hit, bool (*accepts)(const Widget&)) const;
  Widget* Navigate(UiKey direction) const;

  Canvas& canvas;
  Widget* hovered = nullptr;
  Widget* focused = nullptr;
  Widget* selected = nullptr;
  std::map<int, Press> presses;
};

}  // namespace cryptmoor::platform
