/*
 * Picks a keeper's shop kind, has its inventory generate the stock, tracks its rooms and queues
 * the opening of the shop screen. The keeper's record links to the inventory's record, and that
 * link is renewed whenever the inventory may have switched records.
 */
#include "cards/Shopkeeper.h"

#include "cards/CardGame.h"
#include "cards/ShopInfo.h"
#include "cards/ShopkeeperTemplate.h"
#include "platform/Random.h"

namespace cryptmoor {

Shopkeeper::Shopkeeper(const ShopkeeperTemplate& templ, CardGame& game) : templ(&templ), game(game), inventory(game) {
  data->templateName = templ.name;
  data->inventory = std::dynamic_pointer_cast<ShopInventoryData>(inventory.GetState());
}

const ShopInfo* Shopkeeper::ChooseShopInfo(int32_t levelNumber) const {
  const auto& weights = templ->shopInfoLevelProperties.GetProperty(levelNumber);
  float sum = 0.0f;
  for (const auto& entry : weights) sum += entry.weight;
  // Weights 1 and 3 sum to 4: a draw of 0.5 takes the first entry, while 2.5 drops to 1.5 and
  // takes the second.
  float r = game.Random().Range(0.0f, sum);
  for (const auto& entry : weights) {
    if (r <= entry.weight) return entry.shopInfo;
    r -= entry.weight;
  }
  // Reached with an empty list, or if float rounding leaves the remainder just above the last
  // weight.
  return nullptr;
}

void Shopkeeper::Init(Cell targetRoom, Direction orientation, int32_t levelNumber, bool resetStats) {
  if (resetStats) {
    shopInfo = ChooseShopInfo(levelNumber);
    if (shopInfo) inventory.Generate(*shopInfo, levelNumber);
  }
  data->previousRoomLocation = data->currentRoomLocation;
  data->currentRoomLocation = targetRoom;
  data->roomOrientation = orientation;
}

void Shopkeeper::OnClick(bool playerInRoom) {
  if (game.IsBattleActive() || !playerInRoom) return;
  std::weak_ptr<int> alive = lifeToken;
  game.RegisterAction([this, alive]() {
    if (!alive.expired()) game.OpenShop(inventory);
  });
}

void Shopkeeper::SetState(std::shared_ptr<ShopkeeperData> record) {
  if (!record) return;
  // Init copies the current room into the previous one, which would overwrite the restored value,
  // so it is saved here and put back afterwards.
  Cell previous = record->previousRoomLocation;
  data = std::move(record);
  if (data->inventory) {
    inventory.SetState(data->inventory);
  } else {
    data->inventory = std::dynamic_pointer_cast<ShopInventoryData>(inventory.GetState());
  }
  Init(data->currentRoomLocation, data->roomOrientation, inventory.levelNum, false);
  data->previousRoomLocation = previous;
}

void Shopkeeper::CreateSnapshot() {
  inventory.CreateSnapshot();
  // The snapshot can replace the inventory's record object, so the link is set again after it.
  data->inventory = std::dynamic_pointer_cast<ShopInventoryData>(inventory.GetState());
}

}  // namespace cryptmoor
