#pragma once
// What a container holds on one floor: independent chances of a card from each table, and maybe a purse.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/LootStat.h"
#include "cards/LootWeight.h"
#include "core/LevelProperties.h"

namespace cryptmoor {

class CardGame;
class CardInfo;

namespace platform {
class Random;
}

struct Loot {
  std::vector<LootWeight> lootProbabilities;  // weight = percent chance
  int32_t minGold = 0;
  int32_t maxGold = 0;
  int32_t goldProbability = 0;  // percent

  void Read(const JsonReader& reader);

  // A new list per call: each entry's chance may give one card of its table.
  std::vector<const CardInfo*> RandomLoot(platform::Random& random) const;
  int32_t RandomGold(platform::Random& random) const;
  // Needs at least one entry. Card values follow the game's inflation on that floor.
  LootStat CalculateStats(int32_t levelNum, const CardGame& game) const;

 private:
  float GetLootValue(int32_t levelNum, const CardGame& game) const;
  std::string CalculateZeroLootChance() const;
};

using LevelLoot = LevelObject<Loot>;
using LootLevelProperties = LevelProperties<Loot>;

}  // namespace cryptmoor
