#pragma once
// Input as the widgets see it. The window translates SFML events into these; tests build them directly.
#include "platform/Vec2.h"

#include <cstdint>

namespace cryptmoor::platform {

enum class UiKey { Other, Tab, Enter, Escape, Space, Backspace, Delete, Left, Right, Up, Down, Home, End, A, C, V };

struct PointerEvent {
  PointerEvent(Vec2 position = {}, Vec2 delta = {}, int pointerId = 0, int button = 0)
      : position(position), delta(delta), pointerId(pointerId), button(button) {}
  Vec2 position;  // window pixels, y downwards
  Vec2 delta;     // movement since the last event (drags)
  int pointerId;  // 0 mouse, 1+ touches
  int button;     // 0 left
};

struct KeyEvent {
  UiKey key = UiKey::Other;
  bool ctrl = false, shift = false;
};

}  // namespace cryptmoor::platform
