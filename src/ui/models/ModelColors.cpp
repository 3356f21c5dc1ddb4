/*
 * Converts brightness and opacity fractions to 8-bit colour channels and maps each stat to a fixed
 * tag colour.
 */
#include "ui/models/ModelColors.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor {

namespace {

// Clamps before scaling, so 1.2 gives 255 instead of overflowing the byte. Rounding is to nearest:
// 0.5 becomes 127.5 and then 128.
uint8_t Channel(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Color ModelColors::Grey(float value, float alpha) {
  const uint8_t v = Channel(value);
  return Color{v, v, v, Channel(alpha)};
}

// The colour is taken by value, so the caller's own copy keeps its alpha.
Color ModelColors::WithAlpha(Color color, float alpha) {
  color.a = Channel(alpha);
  return color;
}

Color ModelColors::StatTag(StatType stat) {
  // Warm for what hurts, cool for what protects, so a card's tags read at a glance.
  switch (stat) {
    case StatType::MaxHealth: return Color{178, 54, 54, 255};
    case StatType::Damage: return Color{204, 102, 34, 255};
    case StatType::Defence: return Color{84, 110, 140, 255};
    case StatType::CritChance: return Color{230, 190, 60, 255};
    case StatType::CritMultiplier: return Color{196, 150, 40, 255};
    case StatType::Evasion: return Color{80, 150, 90, 255};
    case StatType::Accuracy: return Color{60, 150, 160, 255};
    case StatType::Luck: return Color{140, 90, 170, 255};
    case StatType::Capacity: return Color{130, 100, 70, 255};
  }
  // Reached only by a value outside the cases above.
  return Color{};
}

}  // namespace cryptmoor
