/*
 * Converts colours between RGBA bytes and hex text. Parse accepts digits in either case, while
 * ToString writes lower case.
 */
#include "core/Color.h"

#include <fmt/format.h>

namespace cryptmoor {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  uint8_t channels[4] = {255, 255, 255, 255};
  // Seven characters give three rounds and leave alpha at its preset 255; nine give four rounds
  // and fill alpha too.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = HexDigit(text[1 + i * 2]);
    const int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "80" becomes 8 * 16 + 0 = 128.
    channels[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToString() const {
  // Opaque colours drop the alpha pair, which Parse restores as 255.
  if (a == 255) return fmt::format("#{:02x}{:02x}{:02x}", r, g, b);
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", r, g, b, a);
}

}  // namespace cryptmoor
