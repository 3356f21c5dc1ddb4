#pragma once
// The character side of the definitions catalogue: builds statuses and active skills of the right class
// and looks definitions up by type. Definitions come from the installed CharacterDefinitions; without
// them nothing is found and nothing is built.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Enums.h"
#include "core/data/StatusData.h"

namespace cryptmoor {

class ActiveSkill;
class ActiveSkillInfo;
class Character;
class CharacterStatus;
class SkillInfo;
struct StatusInfo;

class CharacterCatalog {
 public:
  static const SkillInfo* GetSkillInfo(SkillType type);
  static const ActiveSkillInfo* GetActiveSkillInfo(SkillType type);
  static const StatusInfo* GetStatus(StatusType type);
  static const StatusInfo* GetStatus(const std::string& id);

  // A new status of the kind's class with a rolled (or the given) duration; its spawn effect has run.
  static std::unique_ptr<CharacterStatus> ConstructStatus(StatusType type, Character& character);
  static std::unique_ptr<CharacterStatus> ConstructStatus(StatusType type, int32_t duration, Character& character);
  static std::unique_ptr<CharacterStatus> ConstructStatus(const StatusInfo& info, Character& character);
  // From a record: built as a new one of the record's kind, then the stored duration replaces the roll.
  static std::unique_ptr<CharacterStatus> ConstructStatus(std::shared_ptr<StatusData> data, Character& character);
  // None for a type that has no active skill.
  static std::unique_ptr<ActiveSkill> ConstructActiveSkill(const ActiveSkillInfo& info, int32_t level);

  // The localized name of a status kind ("STATUS_NAME_..."), empty when it is unknown.
  static std::string StatusTitle(StatusType type);

 private:
  static std::unique_ptr<CharacterStatus> Instantiate(const StatusInfo& info);
};

}  // namespace cryptmoor
