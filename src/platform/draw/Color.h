#pragma once
// Colours are linear 0..1 floats while the scene is built; vertices get 8-bit values at the very end.
#include <algorithm>
#include <cstdint>
#include <string_view>

namespace cryptmoor::platform {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  bool operator==(const Color&) const = default;
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color Lerp(const Color& to, float t) const {
    return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
  }
  // Brighter or darker by `amount` (-1..1) towards white or black, alpha kept.
  Color Shade(float amount) const {
    return amount >= 0 ? Lerp(Color{1, 1, 1, a}, amount) : Lerp(Color{0, 0, 0, a}, -amount);
  }
  uint32_t Packed() const {
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
  }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Rgb8(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#rrggbb" or "#rrggbbaa"; anything else gives `fallback` (colours come from data files).
  static Color FromHex(std::string_view hex, Color fallback = White());
};

}  // namespace cryptmoor::platform
