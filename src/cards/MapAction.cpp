/*
 * Writes the used-item message, reveals the level, hides the game-level popups and reports
 * success.
 */
#include "cards/MapAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool MapAction::Execute(ItemUser& executor, CardGame& game) const {
  WriteUsedItemMessage(executor, game);
  game.RevealLevel(false);
  game.HidePopups(ScreenType::GameLevel);
  return true;
}

}  // namespace cryptmoor
