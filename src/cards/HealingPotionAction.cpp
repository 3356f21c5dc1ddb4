/*
 * Heals the user by half of their maximum health after writing the used-item message.
 */
#include "cards/HealingPotionAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool HealingPotionAction::Execute(ItemUser& executor, CardGame& game) const {
  WriteUsedItemMessage(executor, game);
  // At 80 of 100 health the sum is 130, which SetHealth clamps to 100.
  executor.SetHealth(executor.Health() + 0.5f * executor.MaxHealth());
  return true;
}

}  // namespace cryptmoor
