/*
 * Translates between key names and SFML key codes through one table in which the position is the
 * code. `KeyCodeFromName` searches the table and then a few alternative spellings, while `KeyName`
 * indexes it directly, so an alternative spelling comes back as the table's own name. The table
 * has to stay in step with SFML's enumeration, or both directions would go wrong together.
 */
#include "input/KeyNames.h"

#include <SFML/Window/Keyboard.hpp>

#include <array>

namespace cryptmoor {

namespace {
// In SFML's order from A (0) on, so a name's index is its code.
constexpr std::array<std::string_view, sf::Keyboard::KeyCount> NAMES = {
    "A",       "B",        "C",        "D",         "E",       "F",         "G",        "H",       "I",
    "J",       "K",        "L",        "M",         "N",       "O",         "P",        "Q",       "R",
    "S",       "T",        "U",        "V",         "W",       "X",         "Y",        "Z",       "Num0",
    "Num1",    "Num2",     "Num3",     "Num4",      "Num5",    "Num6",      "Num7",     "Num8",    "Num9",
    "Escape",  "LControl", "LShift",   "LAlt",      "LSystem", "RControl",  "RShift",   "RAlt",    "RSystem",
    "Menu",    "LBracket", "RBracket", "Semicolon", "Comma",   "Period",    "Quote",    "Slash",   "Backslash",
    "Tilde",   "Equal",    "Hyphen",   "Space",     "Enter",   "Backspace", "Tab",      "PageUp",  "PageDown",
    "End",     "Home",     "Insert",   "Delete",    "Add",     "Subtract",  "Multiply", "Divide",  "Left",
    "Right",   "Up",       "Down",     "Numpad0",   "Numpad1", "Numpad2",   "Numpad3",  "Numpad4", "Numpad5",
    "Numpad6", "Numpad7",  "Numpad8",  "Numpad9",   "F1",      "F2",        "F3",       "F4",      "F5",
    "F6",      "F7",       "F8",       "F9",        "F10",     "F11",       "F12",      "F13",     "F14",
    "F15",     "Pause"};
// Spot checks at compile time: 26 letters and 10 digits put Escape at 36. A shift in SFML's codes
// at these points stops the build instead of silently renaming keys.
static_assert(sf::Keyboard::Escape == 36 && sf::Keyboard::Space == 57 && sf::Keyboard::F1 == 85 &&
                  sf::Keyboard::Pause == 100,
              "the name table follows SFML's key codes");
}  // namespace

// The match is exact and case-sensitive, so "escape" gives no code.
std::optional<int> KeyCodeFromName(std::string_view name) {
  for (size_t i = 0; i < NAMES.size(); ++i)
    if (NAMES[i] == name) return static_cast<int>(i);
  // Older spellings SFML still accepts.
  if (name == "Return") return sf::Keyboard::Enter;
  if (name == "BackSpace") return sf::Keyboard::Backspace;
  if (name == "Dash") return sf::Keyboard::Hyphen;
  return std::nullopt;
}

// The range check also covers SFML's code for an unknown key, which is -1 and would be a bad
// index.
std::string KeyName(int code) {
  if (code < 0 || code >= static_cast<int>(NAMES.size())) return {};
  return std::string(NAMES[static_cast<size_t>(code)]);
}

}  // namespace cryptmoor
