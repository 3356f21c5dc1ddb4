#include "cards/ActionPotionAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool ActionPotionAction::Execute(ItemUser& executor) const {
  WriteUsedItemMessage(executor);
  executor.RemoveStatus(StatusType::Hangover);
  executor.ResetActiveSkillCooldowns();
  CardGame::Instance().UpdateScreen(ScreenType::Battle);
  return true;
}

}  // namespace cryptmoor
