#pragma once
// A shop's stock with its price table and the floor it belongs to.
#include <cstdint>
#include <memory>
#include "core/data/InventoryData.h"
#include "core/data/ShopTable.h"

namespace cryptmoor {

struct ShopInventoryData : InventoryData {
  std::shared_ptr<ShopTable> shopTable;
  int32_t levelNum = 0;
};

}  // namespace cryptmoor
