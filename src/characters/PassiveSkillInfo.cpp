/*
 * Loads the shared skill fields, then the battle flag.
 */
#include "characters/PassiveSkillInfo.h"

namespace cryptmoor {

void PassiveSkillInfo::Read(const JsonReader& reader) {
  SkillInfo::Read(reader);
  reader.Read("isAffectingBattle", isAffectingBattle);
}

}  // namespace cryptmoor
