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

  std::vector<const CardInfo*> RandomLoot(int32_t levelNum) const { return loot.GetProperty(levelNum).RandomLoot(); }
  int32_t RandomGold(int32_t levelNum) const { return loot.GetProperty(levelNum).RandomGold(); }
  // Recomputes the statistics of floors 1 to `maxLevel`.
  void CalculateStats(int32_t maxLevel);
};

}  // namespace cryptmoor
