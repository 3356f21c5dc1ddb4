/*
 * Using the potion also cures a hangover; the battle screen is updated last, after both changes
 * are made.
 */
#include "cards/ActionPotionAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool ActionPotionAction::Execute(ItemUser& executor, CardGame& game) const {
  WriteUsedItemMessage(executor, game);
  executor.RemoveStatus(StatusType::Hangover);
  executor.ResetActiveSkillCooldowns();
  game.UpdateScreen(ScreenType::Battle);
  return true;
}

}  // namespace cryptmoor
