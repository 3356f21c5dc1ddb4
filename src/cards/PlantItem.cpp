/*
 * Picks a plant's picture from the turns since it was planted and, once it is grown, trades it for
 * its harvest card. Growth is worked out again when a record is set, on level turns, on highlight
 * checks and on use, so the picture and the grown flag change together. Use takes the plant out of
 * its room and ends with Destroy.
 */
#include "cards/PlantItem.h"

#include "cards/CardGame.h"
#include "cards/CardStatistics.h"
#include "cards/ItemRoom.h"
#include "cards/ItemTemplate.h"
#include "cards/ItemUser.h"
#include "cards/PlayerInventory.h"

namespace cryptmoor {

PlantItem::PlantItem(const ItemTemplate& templ, CardGame& game) : ActiveItem(templ, game) {
  UpdateGrowth();
}

void PlantItem::SetState(std::shared_ptr<ItemData> record) {
  ActiveItem::SetState(std::move(record));
  UpdateGrowth();
}

bool PlantItem::UpdateGrowth() {
  const auto& stages = templ->plantSprites;
  if (stages.empty()) return isGrown = true;
  // Once the last picture is shown the plant counts as grown, whatever the turn number says.
  if (sprite == stages.back()) return isGrown = true;
  int32_t turns = game.TurnNumber() - data->spawnTurnNum;
  for (size_t i = 0; i < templ->plantGrowNumbers.size() && i < stages.size(); ++i) {
    // With grow numbers 3 and 5 and three pictures, turns 0 to 2 show the first, 3 to 7 the
    // second, and 8 onwards the last.
    turns -= templ->plantGrowNumbers[i];
    if (turns < 0) {
      sprite = stages[i];
      return isGrown = false;
    }
  }
  sprite = stages.back();
  return isGrown = true;
}

void PlantItem::Use() {
  if (!UpdateGrowth()) {
    game.WriteConsole(ConsoleMessage("CONSOLE_MESSAGE_PLANT_NOT_GROWN", std::nullopt, ConsoleMessageType::Negative),
                      0.0f);
    return;
  }
  if (CardStatistics* statistics = game.Statistics()) statistics->OnGatherPlant();
  ItemUser* player = game.ActivePlayer();
  if (player && !templ->onUseSound.empty()) player->PlaySound(templ->onUseSound);
  game.WriteConsole(ConsoleMessage("CONSOLE_MESSAGE_PLANT_HARVESTED", std::nullopt, ConsoleMessageType::Positive),
                    0.0f);
  // The plant is gone from here on; everything below reads only copies and the template.
  const bool planted = PutByPlayer();
  if (locationRoom) locationRoom->RemoveItem(*this);
  if (player && player->Inventory() && templ->harvestCard) player->Inventory()->AddCard(*templ->harvestCard);
  subscribedToTurns = false;
  if (planted) game.UnlockAchievement(GARDENER_ACHIEVEMENT);
  Destroy();
}

}  // namespace cryptmoor
