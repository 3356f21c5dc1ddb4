#pragma once
// Flight into the room behind the executor; at level 2 an unknown room there is revealed first.
#include "characters/ActiveSkill.h"

namespace cryptmoor {

class RetreatSkill : public ActiveSkill {
 public:
  using ActiveSkill::ActiveSkill;
  bool Execute(Character& executor, Character& target) override;
  bool TryExecute(Character& executor, Character& target, std::string& errorMessage) override;
};

}  // namespace cryptmoor
