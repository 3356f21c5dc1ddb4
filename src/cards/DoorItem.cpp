/*
 * Runs the base use, then sends the hero up, to the floor end or to victory.
 */
#include "cards/DoorItem.h"

#include "cards/CardGame.h"
#include "cards/ItemTemplate.h"

namespace cryptmoor {

DoorItem::DoorItem(const ItemTemplate& templ, CardGame& game) : ActiveItem(templ, game) {
  if (!IsNextLevelDoor()) ShowUsedImage();
}

bool DoorItem::IsNextLevelDoor() const {
  return templ->nextLevelDoor;
}

void DoorItem::Use() {
  ActiveItem::Use();
  if (!IsNextLevelDoor()) {
    game.PreviousLevel();
  } else if (game.CurrentLevelNumber() == game.MaxLevel()) {
    game.Victory();
  } else {
    game.OpenFloorEnd();
  }
}

}  // namespace cryptmoor
