#pragma once
// A shopkeeper's record.
#include <memory>
#include "core/data/CharacterData.h"
#include "core/data/ShopInventoryData.h"

namespace cryptmoor {

struct ShopkeeperData : CharacterData {
  std::shared_ptr<ShopInventoryData> inventory;
};

}  // namespace cryptmoor
