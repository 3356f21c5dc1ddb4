#pragma once
// The keeper of a shop room: never hostile, never fights. It picks its shop kind for the floor when it is
// created and keeps its stock, purse and prices in its record.
#include <cstdint>
#include <memory>

#include "cards/ShopInventory.h"
#include "core/Cell.h"
#include "core/Enums.h"
#include "core/data/ShopkeeperData.h"

namespace cryptmoor {

class CardGame;
class ShopkeeperTemplate;
struct ShopInfo;

class Shopkeeper {
 public:
  // `game` is how the keeper reaches its run; it outlives the keeper.
  Shopkeeper(const ShopkeeperTemplate& templ, CardGame& game);

  // With `resetStats` the shop kind is chosen by weight for the floor and the stock generated; then the
  // keeper stands in its room.
  void Init(Cell targetRoom, Direction orientation, int32_t levelNumber, bool resetStats);
  // The shop kind for the floor by relative weight; none when the floor lists none.
  const ShopInfo* ChooseShopInfo(int32_t levelNumber) const;

  // A click outside battle while the hero stands in the keeper's room opens the shop screen.
  void OnClick(bool playerInRoom);

  std::shared_ptr<ShopkeeperData> GetState() const { return data; }
  void SetState(std::shared_ptr<ShopkeeperData> record);
  void CreateSnapshot();

  bool IsHostile() const { return false; }
  const ShopkeeperTemplate& Template() const { return *templ; }
  ShopInventory& Inventory() { return inventory; }
  Cell CurrentRoom() const { return data->currentRoomLocation; }
  Cell PreviousRoom() const { return data->previousRoomLocation; }
  Direction RoomOrientation() const { return data->roomOrientation; }

  const ShopInfo* shopInfo = nullptr;

 private:
  const ShopkeeperTemplate* templ;
  CardGame& game;
  std::shared_ptr<ShopkeeperData> data = std::make_shared<ShopkeeperData>();
  ShopInventory inventory;
  // A queued click holds this weakly, so a keeper freed meanwhile opens nothing.
  std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
};

}  // namespace cryptmoor
