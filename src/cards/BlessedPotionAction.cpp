/*
 * Writes the use message and adds the blessed status; it always reports success, even if already
 * blessed.
 */
#include "cards/BlessedPotionAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool BlessedPotionAction::Execute(ItemUser& executor, CardGame& game) const {
  WriteUsedItemMessage(executor, game);
  executor.AddStatus(StatusType::Blessed);
  return true;
}

}  // namespace cryptmoor
