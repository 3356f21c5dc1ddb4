#pragma once
// A skill a character can perform in battle, at its learned level, with its running cooldown. The six
// kinds (attack, retreat, switch, roar, punch, bleed) add their own rules; CharacterCatalog builds them.
#include <cstdint>
#include <string>

#include "characters/ActiveSkillInfo.h"

namespace cryptmoor {

class CharacterGame;

class Character;

class ActiveSkill {
 public:
  ActiveSkill(const ActiveSkillInfo& definition, int32_t level);
  virtual ~ActiveSkill() = default;

  // Starts the cooldown and rolls for success; the kinds add what follows.
  virtual bool Execute(Character& executor, Character& target);
  virtual float SuccessChance(Character& executor, Character& target);
  // Whether the skill may be used now; when not, `errorMessage` may say why (already localized).
  virtual bool TryExecute(Character& executor, Character& target, std::string& errorMessage);

  int32_t CoolDown() const;
  float SkillChance() const;
  SkillType Type() const { return info->type; }
  const ActiveSkillInfo& Info() const { return *info; }
  int32_t CurrentCoolDown() const { return currentCoolDown; }
  void SetCurrentCoolDown(int32_t value) { currentCoolDown = value < 0 ? 0 : value; }

  int32_t skillLevel = 1;

 protected:
  // Hit chance against the target's evasion with the executor's accuracy (with or without the target
  // stage), clamped to [0, 100].
  float EvasionAdjustedChance(Character& executor, Character& target, bool includeTargetBonus);
  // Positive when the executor is the hero ("kind by executor"), and the reverse.
  static ConsoleMessageType KindByExecutor(const Character& executor);
  static ConsoleMessageType ReverseKind(const Character& executor);
  void WriteBattle(CharacterGame& game, const std::string& key, std::vector<std::string> args,
                   ConsoleMessageType type, float delay) const;
  float PerformTime() const { return info->performTime; }

  const ActiveSkillInfo* info;
  int32_t currentCoolDown = 0;
};

}  // namespace cryptmoor
