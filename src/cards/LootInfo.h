#pragma once
// The loot of a container kind, per floor.
#include <string>
#include <vector>

#include "cards/Loot.h"

namespace cryptmoor {

struct LootInfo {
  std::string id;
  LootLevelProperties loot;

  std::vector<LootStat> lootStats;  // entry f - 1 for floor f

  void Read(const JsonReader& reader);

  std::vector<const CardInfo*> RandomLoot(int32_t levelNum, platform::Random& random) const {
    return loot.GetProperty(levelNum).RandomLoot(random);
  }
  int32_t RandomGold(int32_t levelNum, platform::Random& random) const {
    return loot.GetProperty(levelNum).RandomGold(random);
  }
  // Recomputes the statistics of floors 1 to `maxLevel` at the game's inflation.
  void CalculateStats(int32_t maxLevel, const CardGame& game);
};

}  // namespace cryptmoor
