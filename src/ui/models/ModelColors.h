#pragma once
// The few colours the models decide themselves (greys the rules name by their brightness, and the stat
// tags' colours). Everything else a screen draws is its own look.
#include <cstdint>

#include "core/Color.h"
#include "core/Enums.h"

namespace cryptmoor {

struct ModelColors {
  // A grey of that brightness (0..1) and opacity.
  static Color Grey(float value, float alpha = 1.0f);
  static Color WithAlpha(Color color, float alpha);
  // The tag colour of a stat on a large card.
  static Color StatTag(StatType stat);
};

}  // namespace cryptmoor
