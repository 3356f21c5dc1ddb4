#pragma once
// A weapon hit: damage within the range against the target's defence, sometimes critical.
#include "characters/ActiveSkill.h"

namespace cryptmoor {

class AttackSkill : public ActiveSkill {
 public:
  using ActiveSkill::ActiveSkill;
  bool Execute(Character& executor, Character& target) override;
  // Accuracy with every stage; a hero aiming at the legs never has less than 25.
  float SuccessChance(Character& executor, Character& target) override;

  static constexpr float LEGS_MIN_CHANCE = 25.0f;
};

}  // namespace cryptmoor
