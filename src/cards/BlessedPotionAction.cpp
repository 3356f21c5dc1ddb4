#include "cards/BlessedPotionAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool BlessedPotionAction::Execute(ItemUser& executor) const {
  WriteUsedItemMessage(executor);
  executor.AddStatus(StatusType::Blessed);
  return true;
}

}  // namespace cryptmoor
