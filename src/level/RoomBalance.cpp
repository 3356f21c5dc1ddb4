// Rooms: the balancing statistics of a room type on each floor.
#include "level/Room.h"

#include <cmath>

#include "cards/CardGame.h"
#include "cards/ItemTemplate.h"
#include "cards/LootInfo.h"
#include "level/LevelTemplates.h"

namespace cryptmoor {

namespace {

// Mean number of one item in a room: the minimum is certain and the spread above it is weighted by
// the percentage. With probability 50, minNum 1 and maxNum 3 this gives 0.5 * 2 + 1 = 2.
float ExpectedCount(const ItemProbability& p) {
  return static_cast<float>(p.probability) / 100.0f * static_cast<float>(p.maxNum - p.minNum) +
         static_cast<float>(p.minNum);
}

// Rounds to three decimals, so an expectation such as 0.0004 becomes 0 and the caller's check
// above zero keeps it out of the maps.
float RoundTo3(float value) {
  return static_cast<float>(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
}

}  // namespace

RoomStat Room::CalculateStat(RoomType roomType, int32_t levelNumber, const CardGame& game) {
  RoomStat stat;
  const LevelTemplates* catalog = LevelTemplates::Instance();
  if (!catalog) return stat;
  for (const auto* item : catalog->ItemTemplates()) {
    const float expected = ExpectedCount(ProbabilityFor(*item, roomType, levelNumber));
    // Food and light are counted before the loot test below, since an item without loot still adds
    // to them.
    if (item->IsFood()) stat.foodAmount += expected;
    if (item->isLight) stat.lightLevel += expected;
    if (!item->IsLootable() || !item->loot) continue;
    const LootStat loot = item->loot->loot.GetProperty(levelNumber).CalculateStats(levelNumber, game);
    // Share of containers that are not empty: a zeroLootChance of 25 gives 0.75.
    const float full = (100.0f - item->zeroLootChance.GetValue(levelNumber)) * 0.01f;
    stat.lootValue += expected * loot.lootValue * full;
    stat.goldAmount += expected * loot.goldValue * full;
    for (const auto& [key, value] : loot.lootItemsNumber.values) {
      const float v = RoundTo3(expected * value * full);
      if (v > 0.0f) stat.lootNumber.AddToKey(key, v);
    }
    for (const auto& [key, value] : loot.lootCategoryNumber.values) {
      const float v = RoundTo3(expected * value * full);
      if (v > 0.0f) stat.lootCategoryNumber.AddToKey(key, v);
    }
  }
  stat.totalValue = stat.lootValue + stat.goldAmount;
  return stat;
}

void Room::CalculateStats(int32_t maxLevel) {
  // Rebuilt from floor 1 upwards, so floor f sits at index f - 1, which GetStat relies on.
  stats.clear();
  for (int32_t f = 1; f <= maxLevel; ++f) stats.push_back(CalculateStat(type, f, services.cards));
}

const RoomStat* Room::GetStat(int32_t levelNumber) const {
  // Null before CalculateStats has run or past its maxLevel; the pointer lasts until the next
  // recalculation.
  if (levelNumber < 1 || static_cast<size_t>(levelNumber) > stats.size()) return nullptr;
  return &stats[static_cast<size_t>(levelNumber - 1)];
}

}  // namespace cryptmoor
