#pragma once
// A blow that stuns the target.
#include "characters/ActiveSkill.h"

namespace cryptmoor {

class PunchSkill : public ActiveSkill {
 public:
  using ActiveSkill::ActiveSkill;
  bool Execute(Character& executor, Character& target) override;
};

}  // namespace cryptmoor
