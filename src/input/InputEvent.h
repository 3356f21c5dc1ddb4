#pragma once
// One event from the window as the game takes it: the window translates SFML's events into these, and the
// script driver makes the same ones, so a scripted click travels the path of a real one.
#include "platform/Vec2.h"

namespace cryptmoor {

struct InputEvent {
  enum class Type {
    PointerMove,
    PointerDown,
    PointerUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,
    TouchDown,
    TouchMove,
    TouchUp,
    Resized,
    FocusLost,
    FocusGained,
  };
  Type type = Type::PointerMove;
  platform::Vec2 position;  // window pixels, y downwards
  int button = 0;           // 0 left, 1 right, 2 middle
  int finger = 0;
  int key = -1;  // SFML key code
  bool ctrl = false, shift = false, alt = false;
  float delta = 0;  // wheel notches, positive away from the player (zoom in)
  char32_t text = 0;
  platform::Vec2 size;  // Resized
};

}  // namespace cryptmoor
