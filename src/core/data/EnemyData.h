#pragma once
// A monster's record.
#include <memory>
#include "core/data/CharacterData.h"
#include "core/data/InventoryData.h"

namespace cryptmoor {

struct EnemyData : CharacterData {
  std::shared_ptr<InventoryData> inventory;
};

}  // namespace cryptmoor
