#pragma once
// A shop's own bargains: price modifiers per card id, drawn the first time the shop prices a card and
// kept (in the shop's record) for good, sorted by ascending sell modifier.
#include <memory>
#include <string>

#include "core/data/ShopTable.h"

namespace cryptmoor {

class ShopPriceTable {
 public:
  explicit ShopPriceTable(std::shared_ptr<ShopTable> table) : table(std::move(table)) {}

  float GetShopBuyModifier(const std::string& id) { return Entry(id).shopBuyModifier; }
  float GetShopSellModifier(const std::string& id) { return Entry(id).shopSellModifier; }
  const std::shared_ptr<ShopTable>& Table() const { return table; }

 private:
  // The entry for the id; a new one draws its sell modifier first, then its buy modifier.
  ShopItem& Entry(const std::string& id);

  std::shared_ptr<ShopTable> table;
};

}  // namespace cryptmoor
