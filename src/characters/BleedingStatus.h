#pragma once
// Bleeding: after every tick, also the one on which it ends, the bearer loses a seventh to a ninth of
// its maximum health.
#include "characters/CharacterStatus.h"

namespace cryptmoor {

class BleedingStatus : public CharacterStatus {
 public:
  using CharacterStatus::CharacterStatus;
  void OnLevelTurn(Character& character, bool& isDecayed) override;
  void OnBattleTurn(Character& character, bool& isDecayed) override;
  // The loss of one tick: trunc of a uniform float in [MaxHealth / 9, MaxHealth / 7].
  static int32_t RollBleedDamage(platform::Random& random, float maxHealth);

 private:
  void Bleed(Character& character);
};

}  // namespace cryptmoor
