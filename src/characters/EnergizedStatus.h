#pragma once
// Energy: drives away rest, tiredness and hangover when it appears (again); leaves tiredness behind.
#include "characters/CharacterStatus.h"

namespace cryptmoor {

class EnergizedStatus : public CharacterStatus {
 public:
  using CharacterStatus::CharacterStatus;
  void OnSpawn(Character& character) override;
  void OnDecay(Character& character) override;
};

}  // namespace cryptmoor
