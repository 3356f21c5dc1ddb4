#pragma once
// The hero's inventory with its equipment slots; an empty slot is none.
#include <memory>
#include "core/data/CardData.h"
#include "core/data/InventoryData.h"

namespace cryptmoor {

struct PlayerInventoryData : InventoryData {
  std::shared_ptr<CardData> weapon;
  std::shared_ptr<CardData> armor;
  std::shared_ptr<CardData> ring1;
  std::shared_ptr<CardData> ring2;
  std::shared_ptr<CardData> backpack;
  std::shared_ptr<CardData> utility;
};

}  // namespace cryptmoor
