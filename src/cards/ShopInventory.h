#pragma once
// A shop's stock and purse, the floor it belongs to and its own price table.
#include <cstdint>
#include <memory>
#include <vector>

#include "cards/Inventory.h"
#include "cards/ShopPriceTable.h"
#include "core/data/ShopInventoryData.h"

namespace cryptmoor {

class CardGame;
class PlayerInventory;
struct ShopInfo;

class ShopInventory : public Inventory {
 public:
  // `game` is how the shop reaches its run (the hero's skills, the inflation, the draws).
  explicit ShopInventory(CardGame& game);

  InventoryType Type() const override { return InventoryType::Shop; }
  // No filter: everything; `highlight`: the best offers (the stocked cards with the lowest sell
  // modifiers, at most two); otherwise the cards of the filter's type.
  std::vector<Card*> GetCards(const InventoryFilter* filter, bool sort) const override;

  // Stock (one copy at a time, so stacks merge) and purse for that floor.
  void Generate(const ShopInfo& shopInfo, int32_t levelNumber);

  // What the shop asks: never less than what it pays plus 1.
  int32_t GetShopSellPrice(const Card& card);
  // What the shop pays: always more than recycling gives.
  int32_t GetShopBuyPrice(const Card& card);

  // The shop screen's trades. A purchase needs the hero's money to cover the asked price, a sale the
  // shop's money to cover its price; otherwise nothing changes and the answer is false.
  bool CanPurchase(const PlayerInventory& player, const Card& card);
  bool Purchase(PlayerInventory& player, Card& card);
  bool CanSell(const Card& playerCard);
  bool Sell(PlayerInventory& player, Card& playerCard);

  void SetState(std::shared_ptr<InventoryData> record) override;
  void CreateSnapshot() override;

  static constexpr int32_t BEST_OFFERS = 2;

  int32_t levelNum = 0;
  ShopPriceTable shopTable;

 private:
  // 1 + the Trader discount with the skill, else 1.
  float TraderFactor(bool towardsPlayer) const;

  CardGame& game;
};

}  // namespace cryptmoor
