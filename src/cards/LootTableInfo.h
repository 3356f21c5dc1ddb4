#pragma once
// A loot table: cards and nested tables, each with a relative weight.
#include <string>
#include <vector>

#include "cards/CardWeight.h"
#include "cards/LootWeight.h"
#include "core/StrFloatDictionary.h"

namespace cryptmoor {

class CardGame;

namespace platform {
class Random;
}

struct LootTableInfo {
  // Deeper nesting than this only happens when a table contains itself.
  static constexpr int MAX_NESTING = 32;

  std::string id;
  std::vector<LootWeight> lootTables;
  std::vector<CardWeight> cards;
  std::vector<std::string> lootPercentage;  // designers' statistics (lootStat)

  void Read(const JsonReader& reader);

  // One card by weight, descending into nested tables; none for an empty table (or through rounding).
  const CardInfo* RandomLoot(platform::Random& random) const;
  // The weighted mean of the entries' values: nested tables recursively, cards at their shop buy price at
  // the game's inflation on that floor.
  float GetLootValue(int32_t levelNum, const CardGame& game) const;
  // Fills `lootPercentage` with "12.5% - id" lines.
  void CalculateStats();
  // Adds each reachable card's percent, scaled by `weight`, under its id (or under its category).
  void CalculateTableStat(StrFloatDictionary& cardsPercentage, float weight) const;
  void CalculateTableCategoryStat(StrFloatDictionary& cardsPercentage, float weight) const;

 private:
  float GetLootValue(float inflation, int depth) const;
};

}  // namespace cryptmoor
