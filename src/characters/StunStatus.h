#pragma once
// Stun: the stunned pose while it lasts; the battle skips the bearer's turns.
#include "characters/CharacterStatus.h"

namespace cryptmoor {

class StunStatus : public CharacterStatus {
 public:
  using CharacterStatus::CharacterStatus;
  void OnSpawn(Character& character) override;
  void OnDecay(Character& character) override;
};

}  // namespace cryptmoor
