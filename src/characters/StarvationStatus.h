#pragma once
// Starvation: every level turn costs 2 % of the maximum health.
#include "characters/CharacterStatus.h"

namespace cryptmoor {

class StarvationStatus : public CharacterStatus {
 public:
  using CharacterStatus::CharacterStatus;
  void OnLevelTurn(Character& character, bool& isDecayed) override;
};

}  // namespace cryptmoor
