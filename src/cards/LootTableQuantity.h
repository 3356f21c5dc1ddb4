#pragma once
// One line of a shop kind's stock: how likely and how many cards of a loot table.
#include <cstdint>
#include <string>

#include "core/JsonReader.h"

namespace cryptmoor {

struct LootTableInfo;

struct LootTableQuantity {
  int32_t probability = 0;  // percent
  int32_t minQuantity = 0;
  int32_t maxQuantity = 0;
  std::string tableId;                   // as written in content
  const LootTableInfo* table = nullptr;  // resolved by the content loader

  static LootTableQuantity FromJson(const JsonReader& reader);
};

}  // namespace cryptmoor
