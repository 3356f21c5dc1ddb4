#include "cards/HealingPotionAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool HealingPotionAction::Execute(ItemUser& executor) const {
  WriteUsedItemMessage(executor);
  executor.SetHealth(executor.Health() + 0.5f * executor.MaxHealth());
  return true;
}

}  // namespace cryptmoor
