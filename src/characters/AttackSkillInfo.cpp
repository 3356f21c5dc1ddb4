/*
 * Reads the critical hit sound after the active skill fields.
 */
#include "characters/AttackSkillInfo.h"

namespace cryptmoor {

void AttackSkillInfo::Read(const JsonReader& reader) {
  ActiveSkillInfo::Read(reader);
  reader.Read("critSound", critSound);
}

}  // namespace cryptmoor
