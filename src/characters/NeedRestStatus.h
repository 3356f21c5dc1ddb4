#pragma once
// The need of rest turns into tiredness when it runs out.
#include "characters/CharacterStatus.h"

namespace cryptmoor {

class NeedRestStatus : public CharacterStatus {
 public:
  using CharacterStatus::CharacterStatus;
  void OnDecay(Character& character) override;
};

}  // namespace cryptmoor
