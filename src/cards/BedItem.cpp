/*
 * Reports the loot tutorial event, runs the base use, then asks for sleep.
 */
#include "cards/BedItem.h"

#include "cards/CardGame.h"

namespace cryptmoor {

void BedItem::Use() {
  game.TutorialEvent(TutorialEvent::LootItem);
  ActiveItem::Use();
  game.TrySleep();
}

}  // namespace cryptmoor
