/*
 * Plants in the executor's room, or reports the first condition that fails: cave soil, then light,
 * then a free floor place.
 */
#include "cards/SeedsAction.h"

#include "cards/CardGame.h"
#include "cards/ItemRoom.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

bool SeedsAction::Execute(ItemUser& executor, CardGame& game) const {
  ItemRoom* room = executor.LocationRoom();
  const char* refusal = nullptr;
  // A missing room is refused here, so the later branches can dereference it.
  if (!room || room->Type() != RoomType::Cave) {
    refusal = "CONSOLE_MESSAGE_NO_SOIL";
  } else if (!room->IsLighten()) {
    refusal = "CONSOLE_MESSAGE_NOT_ENOUGH_LIGHT";
  } else if (room->FreeSlots(ItemHolderType::Floor) <= 0) {
    refusal = "CONSOLE_MESSAGE_CANT_PLACE_ITEM";
  }
  if (refusal) {
    game.WriteConsole(ConsoleMessage(refusal, std::nullopt, ReverseKindBy(executor)), 0.0f);
    // False makes Spawner::ConsumableAction skip showing the card and playing its sound.
    return false;
  }
  room->PlaceItem(PLANT_TEMPLATE);
  game.WriteConsole(ConsoleMessage("CONSOLE_MESSAGE_PLACED_SEED", std::nullopt, KindBy(executor)), 0.0f);
  return true;
}

}  // namespace cryptmoor
