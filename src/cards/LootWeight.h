#pragma once
#include "cards/ItemWeight.h"

namespace cryptmoor {

class LootTableInfo;

// Weighted entry naming a nested loot table.
struct LootWeight : ItemWeight {
  const LootTableInfo* loot = nullptr;  // resolved by the content loader

  static LootWeight FromJson(const JsonReader& reader);
};

}  // namespace cryptmoor
