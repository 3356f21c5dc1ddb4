#pragma once
// What a container holds on one floor: independent chances of a card from each table, and maybe a purse.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/LootStat.h"
#include "cards/LootWeight.h"
#include "core/LevelProperties.h"

namespace cryptmoor {

class CardInfo;

struct Loot {
  std::vector<LootWeight> lootProbabilities;  // weight = percent chance
  int32_t minGold = 0;
  int32_t maxGold = 0;
  int32_t goldProbability = 0;  // percent

  void Read(const JsonReader& reader);

  // A new list per call: each entry's chance may give one card of its table.
  std::vector<const CardInfo*> RandomLoot() const;
  int32_t RandomGold() const;
  // Needs at least one entry.
  LootStat CalculateStats(int32_t levelNum) const;

 private:
  float GetLootValue(int32_t levelNum) const;
  std::string CalculateZeroLootChance() const;
};

using LevelLoot = LevelObject<Loot>;
using LootLevelProperties = LevelProperties<Loot>;

}  // namespace cryptmoor
