/*
 * Places a torch item in the executor's room, or reports that it cannot and returns false when
 * there is no room or free wall slot.
 */
#include "cards/TorchAction.h"

#include "cards/CardGame.h"
#include "cards/CardStatistics.h"
#include "cards/ItemRoom.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool TorchAction::Execute(ItemUser& executor, CardGame& game) const {
  ItemRoom* room = executor.LocationRoom();
  if (!room || room->FreeSlots(ItemHolderType::Wall) <= 0) {
    game.WriteConsole(ConsoleMessage("CONSOLE_MESSAGE_CANT_PLACE_ITEM", std::nullopt, ReverseKindBy(executor)), 0.0f);
    return false;
  }
  game.WriteConsole(ConsoleMessage("CONSOLE_MESSAGE_PLACED_TORCH", std::nullopt, KindBy(executor)), 0.0f);
  // Tested before PlaceItem, so that a room already lit does not count as newly lit.
  if (!room->IsLighten()) {
    if (CardStatistics* statistics = game.Statistics()) statistics->OnLitRoom();
  }
  room->PlaceItem(TORCH_TEMPLATE);
  game.HidePopups(ScreenType::GameLevel);
  room->UpdateStatuses();
  return true;
}

}  // namespace cryptmoor
