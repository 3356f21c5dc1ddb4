/*
 * Writes the use message, stops bleeding and adds a fixed amount of health; it never refuses.
 */
#include "cards/BandageAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool BandageAction::Execute(ItemUser& executor, CardGame& game) const {
  WriteUsedItemMessage(executor, game);
  executor.RemoveStatus(StatusType::Bleeding);
  // 42 health asks for 47; no cap is applied here.
  executor.SetHealth(executor.Health() + HEALTH);
  return true;
}

}  // namespace cryptmoor
