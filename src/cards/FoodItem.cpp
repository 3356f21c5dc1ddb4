/*
 * Feeds the active player from an item in the room; the used check comes first, so calling Use on
 * spent food has no effect.
 */
#include "cards/FoodItem.h"

#include "cards/CardGame.h"
#include "cards/CardStatistics.h"
#include "cards/ItemTemplate.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

void FoodItem::Use() {
  if (IsUsed()) return;
  game.TutorialEvent(TutorialEvent::LootItem);
  ActiveItem::Use();
  // Hunger 20 with a foodAmount of 30 asks for 50.
  if (ItemUser* player = game.ActivePlayer()) player->SetHunger(player->Hunger() + templ->foodAmount);
  if (CardStatistics* statistics = game.Statistics()) statistics->OnFoodConsumed();
}

}  // namespace cryptmoor
