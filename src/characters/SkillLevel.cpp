/*
 * Reads the price, modifiers, cooldown and success chance of one skill level; input that is not an
 * object yields the defaults.
 */
#include "characters/SkillLevel.h"

namespace cryptmoor {

SkillLevel SkillLevel::FromJson(const JsonReader& reader) {
  SkillLevel level;
  if (!reader.ExpectObject()) return level;
  reader.Read("pointsPrice", level.pointsPrice);
  StatModifier::ReadList(reader, "statModifiers", level.statModifiers);
  reader.Read("coolDown", level.coolDown);
  reader.Read("successChance", level.successChance);
  reader.ReportUnknownFields();
  return level;
}

}  // namespace cryptmoor
