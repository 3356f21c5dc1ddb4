#pragma once
// A change to one stat: added, or multiplying. Content objects hold lists of them.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/JsonReader.h"

namespace cryptmoor {

struct StatModifier {
  StatType statType = StatType::MaxHealth;
  bool isMultiplier = false;
  float value = 0.0f;

  static StatModifier FromJson(const JsonReader& reader);
  static void ReadList(const JsonReader& owner, std::string_view key, std::vector<StatModifier>& out);
  // The first modifier of that stat in the list, or none.
  static const StatModifier* Find(const std::vector<StatModifier>& list, StatType statType);
  // "+5 DMG", "*1.5 HP", "+10% CRIT": sign, value, unit, a blank and the stat's term (short or long).
  std::string ToString(bool shortName = true) const;

  friend bool operator==(const StatModifier&, const StatModifier&) = default;
};

}  // namespace cryptmoor
