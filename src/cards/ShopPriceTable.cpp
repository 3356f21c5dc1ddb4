/*
 * Finds the price entry for a card id, or draws both modifiers once and inserts the entry in
 * sorted place.
 */
#include "cards/ShopPriceTable.h"

#include <algorithm>

#include "core/Settings.h"
#include "platform/Random.h"

namespace cryptmoor {

ShopItem& ShopPriceTable::Entry(const std::string& id, platform::Random& random) {
  for (auto& item : table->items) {
    if (item && item->id == id) return *item;
  }
  auto item = std::make_shared<ShopItem>();
  item->id = id;
  item->shopSellModifier = random.Range(Settings::SHOP_SELL_MODIFIER_MIN, Settings::SHOP_SELL_MODIFIER_MAX);
  item->shopBuyModifier = random.Range(Settings::SHOP_BUY_MODIFIER_MIN, Settings::SHOP_BUY_MODIFIER_MAX);
  // Taken before the move empties the pointer; sorting moves only pointers, so the reference stays
  // valid.
  ShopItem& added = *item;
  table->items.push_back(std::move(item));
  // The comparison dereferences both entries, so the table must hold no null ones here.
  std::stable_sort(table->items.begin(), table->items.end(),
                   [](const auto& a, const auto& b) { return a->shopSellModifier < b->shopSellModifier; });
  return added;
}

}  // namespace cryptmoor
