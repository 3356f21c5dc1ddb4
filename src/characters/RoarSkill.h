#pragma once
// A roar that drives the target into the room behind it; at level 2 an unknown room there is revealed.
#include "characters/ActiveSkill.h"

namespace cryptmoor {

class RoarSkill : public ActiveSkill {
 public:
  // `retreat` paces the target's flight (its perform time); taken from the catalogue when none is given.
  RoarSkill(const ActiveSkillInfo& definition, int32_t level, const ActiveSkillInfo* retreat = nullptr);

  bool Execute(Character& executor, Character& target) override;
  bool TryExecute(Character& executor, Character& target, std::string& errorMessage) override;

 private:
  void Land(Character& executor, Character& target);

  const ActiveSkillInfo* retreatSkillInfo;
};

}  // namespace cryptmoor
