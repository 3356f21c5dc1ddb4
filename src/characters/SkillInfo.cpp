/*
 * Turns a skill's JSON into the matching definition class and answers questions about its levels.
 * FromJson picks the class from the kind, then calls the virtual Read, through which a subclass
 * can load its own fields besides the common ones.
 */
#include "characters/SkillInfo.h"

#include "characters/AttackSkillInfo.h"
#include "characters/PassiveSkillInfo.h"
#include "characters/RoarSkillInfo.h"
#include "core/TermKeys.h"

namespace cryptmoor {

int32_t SkillInfo::SkillPointsNeeded(int32_t level) const {
  // Levels count from 1: with three levels, level 3 reads index 2, while 0 and 4 get the
  // unreachable price.
  if (level < 1 || level > MaxLevel()) return 2147483647;
  return skillLevels[static_cast<size_t>(level - 1)].pointsPrice;
}

const StatModifier* SkillInfo::GetStatModifier(StatType statType, int32_t level) const {
  // A level out of range has no modifier, so callers must be ready for null.
  if (level < 1 || level > MaxLevel()) return nullptr;
  return StatModifier::Find(skillLevels[static_cast<size_t>(level - 1)].statModifiers, statType);
}

std::string SkillInfo::NameLanguageKey() const {
  return "SKILL_NAME_" + TermKeys::ToUpper(id);
}

std::string SkillInfo::DescriptionLanguageKey() const {
  return "SKILL_DESCRIPTION_" + TermKeys::ToUpper(id);
}

std::string SkillInfo::LevelDescriptionLanguageKey(int32_t level) const {
  // For the id "roar" at level 2 this gives SKILL_DESCRIPTION_ROAR_LEVEL2.
  return DescriptionLanguageKey() + "_LEVEL" + std::to_string(level);
}

void SkillInfo::Read(const JsonReader& reader) {
  reader.Read("id", id, true);
  reader.ReadEnum("type", type, true);
  reader.Read("pic", pic);
  reader.Read("picColor", picColor);
  reader.ReadList("skillLevels", skillLevels, SkillLevel::FromJson, true);
  // Has limits this error to a list that is present but empty.
  if (skillLevels.empty() && reader.Has("skillLevels"))
    reader.ErrorAt("skillLevels", "a skill needs at least one level");
}

std::unique_ptr<SkillInfo> SkillInfo::FromJson(const JsonReader& reader) {
  if (!reader.ExpectObject()) return nullptr;
  std::string kind;
  reader.Read("kind", kind, true);
  std::unique_ptr<SkillInfo> info;
  if (kind == "Passive") {
    info = std::make_unique<PassiveSkillInfo>();
  } else if (kind == "Active") {
    info = std::make_unique<ActiveSkillInfo>();
  } else if (kind == "Attack") {
    info = std::make_unique<AttackSkillInfo>();
  } else if (kind == "Roar") {
    info = std::make_unique<RoarSkillInfo>();
  } else {
    if (reader.Has("kind"))
      reader.ErrorAt("kind", "unknown skill kind \"" + kind + "\" (one of: Passive, Active, Attack, Roar)");
    return nullptr;
  }
  info->Read(reader);
  // This must follow Read, because fields not yet read would otherwise count as unknown.
  reader.ReportUnknownFields();
  return info;
}

}  // namespace cryptmoor
