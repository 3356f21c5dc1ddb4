/*
 * Holds the fixed settings of a battle skill, which ActiveSkill reads through a pointer when it
 * rolls and times an action.
 */
#pragma once
#include <string>

#include "characters/SkillInfo.h"

namespace cryptmoor {

class ActiveSkillInfo : public SkillInfo {
 public:
  // When false, EvasionAdjustedChance ignores evasion and accuracy alike.
  bool isAffectedByEvasion = false;
  bool isAffectedByWeaponAccuracy = false;
  float performTime = 0.0f;  // seconds until the effect lands
  float waitTime = 0.0f;
  std::string successSound;  // sound entity ids
  std::string failSound;

  bool IsSkillActive() const override { return true; }
  std::string_view Kind() const override { return "Active"; }
  float PerformTime() const { return performTime; }
  // BattleManager waits this long after a hero's skill before switching turns.
  virtual float TotalTime() const { return performTime + waitTime; }
  std::string SkillSuccessLanguageKey() const;
  std::string SkillFailLanguageKey() const;

 protected:
  void Read(const JsonReader& reader) override;
};

}  // namespace cryptmoor
