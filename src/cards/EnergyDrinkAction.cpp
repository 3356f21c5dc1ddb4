/*
 * Writes the used-item message, then adds the Energized status to whoever used the drink; Execute
 * always returns true.
 */
#include "cards/EnergyDrinkAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool EnergyDrinkAction::Execute(ItemUser& executor, CardGame& game) const {
  WriteUsedItemMessage(executor, game);
  executor.AddStatus(StatusType::Energized);
  return true;
}

}  // namespace cryptmoor
