/*
 * Parses one hero level from content JSON; input that is not an object yields a level with default
 * values.
 */
#include "characters/PlayerLevel.h"

namespace cryptmoor {

PlayerLevel PlayerLevel::FromJson(const JsonReader& reader) {
  PlayerLevel level;
  if (!reader.ExpectObject()) return level;
  reader.Read("experienceNeeded", level.experienceNeeded, true);
  StatModifier::ReadList(reader, "statModifiers", level.statModifiers);
  // An absent field gets no range error here, while a written 0 or -5 does.
  if (level.experienceNeeded <= 0 && reader.Has("experienceNeeded")) {
    reader.ErrorAt("experienceNeeded", "must be above 0");
  }
  reader.ReportUnknownFields();
  return level;
}

}  // namespace cryptmoor
