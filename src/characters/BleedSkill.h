#pragma once
// A cut that makes the target bleed; the undead do not bleed.
#include "characters/ActiveSkill.h"

namespace cryptmoor {

class BleedSkill : public ActiveSkill {
 public:
  using ActiveSkill::ActiveSkill;
  bool Execute(Character& executor, Character& target) override;
  bool TryExecute(Character& executor, Character& target, std::string& errorMessage) override;
};

}  // namespace cryptmoor
