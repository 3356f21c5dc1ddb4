/*
 * Describes a skill of the passive kind; its content flag decides whether battle-only lists of
 * passive skills include it.
 */
#pragma once
#include "characters/SkillInfo.h"

namespace cryptmoor {

class PassiveSkillInfo : public SkillInfo {
 public:
  bool isAffectingBattle = false;

  bool IsAffectingBattle() const override { return isAffectingBattle; }
  std::string_view Kind() const override { return "Passive"; }

 protected:
  void Read(const JsonReader& reader) override;
};

}  // namespace cryptmoor
