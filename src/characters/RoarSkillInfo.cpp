/*
 * Reads the retreat skill's id and, once it is resolved, counts that skill's perform time in the
 * total.
 */
#include "characters/RoarSkillInfo.h"

namespace cryptmoor {

float RoarSkillInfo::TotalTime() const {
  return performTime + waitTime + (retreatSkillInfo ? retreatSkillInfo->performTime : 0.0f);
}

void RoarSkillInfo::Read(const JsonReader& reader) {
  ActiveSkillInfo::Read(reader);
  reader.Read("retreatSkillInfo", retreatSkillId, true);
}

}  // namespace cryptmoor
