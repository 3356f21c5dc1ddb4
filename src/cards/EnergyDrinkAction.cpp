#include "cards/EnergyDrinkAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool EnergyDrinkAction::Execute(ItemUser& executor) const {
  WriteUsedItemMessage(executor);
  executor.AddStatus(StatusType::Energized);
  return true;
}

}  // namespace cryptmoor
