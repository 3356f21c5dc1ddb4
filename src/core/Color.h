#pragma once
// An RGBA colour; content writes it as "#rrggbb" or "#rrggbbaa".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cryptmoor {

struct Color {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  static std::optional<Color> Parse(std::string_view text);
  std::string ToString() const;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace cryptmoor
