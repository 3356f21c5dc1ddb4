#pragma once
// The skill and status definitions characters are built from: the characters' view of the loaded content.
// Content is loaded once per process and never changes while games run, so this is one of the few
// process-wide instances (CatalogScope installs it, through the cards' Spawner that implements it).
#include <string>

#include "core/Enums.h"

namespace cryptmoor {

class ActiveSkillInfo;
class SkillInfo;
struct StatusInfo;

class CharacterDefinitions {
 public:
  virtual ~CharacterDefinitions() = default;

  virtual const SkillInfo* GetSkillInfo(SkillType skillType) const = 0;
  virtual const ActiveSkillInfo* GetActiveSkillInfo(SkillType skillType) const = 0;
  virtual const StatusInfo* GetStatus(const std::string& id) const = 0;
  virtual const StatusInfo* GetStatus(StatusType type) const = 0;

  // None until content is installed.
  static const CharacterDefinitions* Instance() { return instance; }
  static void SetInstance(const CharacterDefinitions* definitions) { instance = definitions; }

 private:
  static inline const CharacterDefinitions* instance = nullptr;
};

}  // namespace cryptmoor
