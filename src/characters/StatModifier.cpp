/*
 * Reads stat modifiers from JSON, finds one in a list by its stat, and writes one as text for the
 * player. ReadList passes FromJson to the reader as the parser of the list's elements.
 */
#include "characters/StatModifier.h"

#include "core/EnumNames.h"
#include "core/GameText.h"
#include "core/Utility.h"

namespace cryptmoor {

StatModifier StatModifier::FromJson(const JsonReader& reader) {
  StatModifier modifier;
  // Anything but an object yields the default modifier, which adds 0 to MaxHealth.
  if (!reader.ExpectObject()) return modifier;
  reader.ReadEnum("statType", modifier.statType, true);
  reader.Read("isMultiplier", modifier.isMultiplier);
  reader.Read("value", modifier.value, true);
  reader.ReportUnknownFields();
  return modifier;
}

void StatModifier::ReadList(const JsonReader& owner, std::string_view key, std::vector<StatModifier>& out) {
  owner.ReadList(key, out, FromJson);
}

// The result points into the caller's list, so it must not outlive that list or a change to it.
const StatModifier* StatModifier::Find(const std::vector<StatModifier>& list, StatType statType) {
  for (const auto& modifier : list) {
    if (modifier.statType == statType) return &modifier;
  }
  return nullptr;
}

std::string StatModifier::ToString(bool shortName) const {
  // A negative value brings its own minus sign, and zero gets no sign.
  std::string text = isMultiplier ? "*" : value > 0.0f ? "+" : "";
  text += GameText().Shortest(value);
  bool percent = statType == StatType::CritChance || statType == StatType::Evasion ||
                 statType == StatType::Accuracy || statType == StatType::Luck;
  if (percent) text += "%";
  text += " ";
  // CritChance asks for the term "CRITCHANCE_SHORT", or "CRITCHANCE" for the long form.
  text += Utility::LocalizedText(EnumUpperName(statType) + (shortName ? "_SHORT" : ""));
  return text;
}

}  // namespace cryptmoor
