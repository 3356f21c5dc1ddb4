/*
 * Builds the console keys for a skill's success and failure from its id, and reads the fields an
 * active skill adds to the common ones.
 */
#include "characters/ActiveSkillInfo.h"

#include "core/TermKeys.h"

namespace cryptmoor {

std::string ActiveSkillInfo::SkillSuccessLanguageKey() const {
  return "CONSOLE_MESSAGE_SUCCESS_" + TermKeys::ToUpper(id);
}

std::string ActiveSkillInfo::SkillFailLanguageKey() const {
  return "CONSOLE_MESSAGE_FAIL_" + TermKeys::ToUpper(id);
}

void ActiveSkillInfo::Read(const JsonReader& reader) {
  // The common fields come from the same reader, so overriding classes must call up the chain.
  SkillInfo::Read(reader);
  reader.Read("isAffectedByEvasion", isAffectedByEvasion);
  reader.Read("isAffectedByWeaponAccuracy", isAffectedByWeaponAccuracy);
  reader.Read("performTime", performTime);
  reader.Read("waitTime", waitTime);
  reader.Read("successSound", successSound);
  reader.Read("failSound", failSound);
}

}  // namespace cryptmoor
