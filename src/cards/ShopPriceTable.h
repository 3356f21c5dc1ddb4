#pragma once
// A shop's own bargains: price modifiers per card id, drawn the first time the shop prices a card and
// kept (in the shop's record) for good, sorted by ascending sell modifier.
#include <memory>
#include <string>

#include "core/data/ShopTable.h"

namespace cryptmoor {

namespace platform {
class Random;
}

class ShopPriceTable {
 public:
  explicit ShopPriceTable(std::shared_ptr<ShopTable> table) : table(std::move(table)) {}

  // A card priced for the first time draws its modifiers from `random`.
  float GetShopBuyModifier(const std::string& id, platform::Random& random) {
    return Entry(id, random).shopBuyModifier;
  }
  float GetShopSellModifier(const std::string& id, platform::Random& random) {
    return Entry(id, random).shopSellModifier;
  }
  const std::shared_ptr<ShopTable>& Table() const { return table; }

 private:
  // The entry for the id; a new one draws its sell modifier first, then its buy modifier.
  ShopItem& Entry(const std::string& id, platform::Random& random);

  std::shared_ptr<ShopTable> table;
};

}  // namespace cryptmoor
