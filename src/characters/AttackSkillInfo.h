/*
 * Adds to the active skill settings a sound that AttackSkill plays on a critical hit.
 */
#pragma once
#include <string>

#include "characters/ActiveSkillInfo.h"

namespace cryptmoor {

class AttackSkillInfo : public ActiveSkillInfo {
 public:
  std::string critSound;

  std::string_view Kind() const override { return "Attack"; }

 protected:
  void Read(const JsonReader& reader) override;
};

}  // namespace cryptmoor
