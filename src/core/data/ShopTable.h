#pragma once
// A shop's own price modifiers, kept sorted by ascending sell modifier.
#include <memory>
#include <vector>
#include "core/IData.h"
#include "core/data/ShopItem.h"

namespace cryptmoor {

struct ShopTable : IData {
  std::vector<std::shared_ptr<ShopItem>> items;
};

}  // namespace cryptmoor
