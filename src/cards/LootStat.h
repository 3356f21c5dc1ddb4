#pragma once
// The designers' view of one floor's loot of a container kind.
#include <string>
#include <vector>

#include "core/StrFloatDictionary.h"

namespace cryptmoor {

struct LootStat {
  float lootValue = 0.0f;
  float goldValue = 0.0f;
  float totalValue = 0.0f;
  std::string zeroLootChance;               // "37.5%"
  std::vector<std::string> lootPercentage;  // "healingpoison - 12.5%", in text order
  StrFloatDictionary lootCategoryNumber;    // expected cards by category
  StrFloatDictionary lootItemsNumber;       // expected cards by card id
};

}  // namespace cryptmoor
