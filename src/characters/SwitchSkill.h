#pragma once
// The two fighters swap sides of the room; at level 2 the target is stunned for a turn.
#include "characters/ActiveSkill.h"

namespace cryptmoor {

class SwitchSkill : public ActiveSkill {
 public:
  using ActiveSkill::ActiveSkill;
  bool Execute(Character& executor, Character& target) override;
};

}  // namespace cryptmoor
