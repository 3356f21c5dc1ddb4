#include "cards/MapAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool MapAction::Execute(ItemUser& executor) const {
  WriteUsedItemMessage(executor);
  CardGame& game = CardGame::Instance();
  game.RevealLevel(false);
  game.HidePopups(ScreenType::GameLevel);
  return true;
}

}  // namespace cryptmoor
