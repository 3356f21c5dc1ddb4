/*
 * Prices cards and moves cards and money between shop and hero. A price is the card's base price
 * for the floor times this shop's modifier for the id and the Trader factor, then raised to a
 * minimum that keeps the order recycle, buy, sell. Asking for a price can draw and store a new
 * modifier, so the price checks are not const. The record carries the floor and price table
 * besides the base inventory state.
 */
#include "cards/ShopInventory.h"

#include <algorithm>

#include "cards/CardGame.h"
#include "cards/CardInfo.h"
#include "cards/ItemUser.h"
#include "cards/PlayerInventory.h"
#include "cards/ShopInfo.h"
#include "core/Settings.h"

namespace cryptmoor {

ShopInventory::ShopInventory(CardGame& game)
    : Inventory(std::make_shared<ShopInventoryData>()), shopTable(std::make_shared<ShopTable>()), game(game) {}

float ShopInventory::TraderFactor(bool towardsPlayer) const {
  ItemUser* player = game.ActivePlayer();
  if (!player || !player->HasSkill(SkillType::Trader)) return 1.0f;
  // The skill helps the hero both ways: a discount of 0.1 would give 1.1 on what the shop pays and
  // 0.9 on what it asks.
  return towardsPlayer ? 1.0f + Settings::SHOP_TRADER_DISCOUNT : 1.0f - Settings::SHOP_TRADER_DISCOUNT;
}

std::vector<Card*> ShopInventory::GetCards(const InventoryFilter* filter, bool sort) const {
  std::vector<Card*> out;
  if (filter && filter->highlight) {
    // The table is in ascending sell modifier order, so the first hits are the cheapest. It can
    // also list ids no longer stocked, which the lookup skips.
    for (const auto& item : shopTable.Table()->items) {
      if (static_cast<int32_t>(out.size()) >= BEST_OFFERS) break;
      if (Card* card = GetCard(item->id)) out.push_back(card);
    }
  } else {
    out = FilterCards(filter);
  }
  if (sort) Sort(out);
  return out;
}

void ShopInventory::Generate(const ShopInfo& shopInfo, int32_t levelNumber) {
  for (const CardInfo* card : shopInfo.RandomCards(game.Random())) AddCard(*card);
  levelNum = levelNumber;
  money = shopInfo.RandomGold(game.Random(), levelNumber);
}

int32_t ShopInventory::GetShopBuyPrice(const Card& card) {
  float modifier = shopTable.GetShopBuyModifier(card.Info().id, game.Random());
  auto offer =
      static_cast<int32_t>(modifier * static_cast<float>(card.ShopBuyPrice(game, levelNum)) * TraderFactor(true));
  // If recycling gives 10 and the offer truncates to 8, the shop pays 11.
  return std::max(card.RecyclePrice() + 1, offer);
}

int32_t ShopInventory::GetShopSellPrice(const Card& card) {
  float modifier = shopTable.GetShopSellModifier(card.Info().id, game.Random());
  auto asked =
      static_cast<int32_t>(modifier * static_cast<float>(card.ShopSellPrice(game, levelNum)) * TraderFactor(false));
  // If the shop pays 11 and the asked price comes to 9, it asks 12, so buying a card and selling
  // it straight back cannot profit.
  return std::max(asked, GetShopBuyPrice(card) + 1);
}

bool ShopInventory::CanPurchase(const PlayerInventory& player, const Card& card) {
  // Stock is tested first, so a card the shop does not hold is not priced and adds no table entry.
  return Contains(cards, card) && player.money >= GetShopSellPrice(card);
}

bool ShopInventory::Purchase(PlayerInventory& player, Card& card) {
  if (!CanPurchase(player, card)) return false;
  // CanPurchase has already stored the modifiers for this id, so no new draw changes the price
  // just checked.
  int32_t price = GetShopSellPrice(card);
  // The hero's copy is made before the shop lets go of the card.
  if (!player.BuyCard(card, price)) return false;
  RemoveCard(card);
  money += price;
  return true;
}

bool ShopInventory::CanSell(const Card& playerCard) {
  return money >= GetShopBuyPrice(playerCard);
}

bool ShopInventory::Sell(PlayerInventory& player, Card& playerCard) {
  if (!Contains(player.cards, playerCard) || !CanSell(playerCard)) return false;
  int32_t price = GetShopBuyPrice(playerCard);
  BuyCard(playerCard, price);
  player.SellCard(playerCard, price);
  return true;
}

void ShopInventory::SetState(std::shared_ptr<InventoryData> record) {
  auto shopRecord = std::dynamic_pointer_cast<ShopInventoryData>(record);
  Inventory::SetState(record);
  // A record of another type still goes to the base class, but the floor and prices stay as they
  // were.
  if (!shopRecord) return;
  levelNum = shopRecord->levelNum;
  // The record's table is shared, not copied, so modifiers drawn later land in it directly. A
  // record without one starts an empty table.
  auto table = shopRecord->shopTable ? shopRecord->shopTable : std::make_shared<ShopTable>();
  // A damaged record may hold empty entries; they carry no prices.
  std::erase_if(table->items, [](const auto& item) { return !item; });
  shopTable = ShopPriceTable(table);
}

void ShopInventory::CreateSnapshot() {
  auto shopRecord = std::dynamic_pointer_cast<ShopInventoryData>(data);
  // The shop's fields need a ShopInventoryData, so a record of any other type is replaced before
  // the base snapshot runs.
  if (!shopRecord) {
    shopRecord = std::make_shared<ShopInventoryData>();
    data = shopRecord;
  }
  shopRecord->levelNum = levelNum;
  shopRecord->shopTable = shopTable.Table();
  Inventory::CreateSnapshot();
}

}  // namespace cryptmoor
