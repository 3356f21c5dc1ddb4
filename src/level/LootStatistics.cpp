/*
 * Estimates what a floor's loot is worth and how many of each card it yields, without drawing
 * anything at random. Calculate walks the loot's tables twice over, once for value and once for
 * card shares, and both walks descend into nested tables. Each level divides by the same weight
 * sum, so the tables must not contain themselves, or the recursion would not end.
 */
#include "level/LootStatistics.h"

#include <cmath>
#include <string>

#include "cards/CardInfo.h"
#include "cards/EquipmentCardInfo.h"
#include "cards/Loot.h"
#include "cards/LootTableInfo.h"
#include "core/EnumNames.h"

namespace cryptmoor {

namespace {

float RoundTo3(float value) {
  return static_cast<float>(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
}

std::string CategoryKey(const CardInfo& card) {
  switch (card.Type()) {
    case CardType::Equipment:
      return std::string(EnumName(static_cast<const EquipmentCardInfo&>(card).equipmentType));
    case CardType::Consumable: return "Consumable";
    case CardType::Room: return "Room";
  }
  return "Room";
}

// Nested tables and cards share one denominator. An entry with no target still adds its weight, so
// it acts as a chance of getting nothing.
float WeightSum(const LootTableInfo& table) {
  float sum = 0.0f;
  for (const auto& entry : table.lootTables) sum += entry.weight;
  for (const auto& entry : table.cards) sum += entry.weight;
  return sum;
}

}  // namespace

// Cards priced 10 and 30 with weights 1 and 3 give (10 + 90) / 4 = 25. A table whose weights sum
// to zero or less is worth 0.
float LootStatistics::TableValue(const LootTableInfo& table, float inflation) {
  float weighted = 0.0f;
  const float weights = WeightSum(table);
  for (const auto& entry : table.lootTables) {
    if (entry.loot) weighted += TableValue(*entry.loot, inflation) * entry.weight;
  }
  for (const auto& entry : table.cards) {
    if (entry.card) weighted += static_cast<float>(entry.card->ShopBuyPrice(inflation)) * entry.weight;
  }
  return weights > 0.0f ? weighted / weights : 0.0f;
}

// The incoming weight is the chance of reaching this table. At 0.5, a card holding 1 of 4 weight
// units adds 1 * 100 * 0.5 / 4 = 12.5 percent.
void LootStatistics::TableCardPercentages(const LootTableInfo& table, float weight, StrFloatDictionary& cards,
                                          bool byCategory) {
  const float weights = WeightSum(table);
  if (weights <= 0.0f) return;
  for (const auto& entry : table.lootTables) {
    if (entry.loot) TableCardPercentages(*entry.loot, weight * entry.weight / weights, cards, byCategory);
  }
  for (const auto& entry : table.cards) {
    if (!entry.card) continue;
    const std::string key = byCategory ? CategoryKey(*entry.card) : entry.card->id;
    cards.AddToKey(key, entry.weight * 100.0f * weight / weights);
  }
}

LootStatistics LootStatistics::Calculate(const Loot& loot, float inflation) {
  LootStatistics stat;
  for (const auto& entry : loot.lootProbabilities) {
    if (entry.loot) stat.lootValue += TableValue(*entry.loot, inflation) * entry.weight / 100.0f;
  }
  // The middle of the gold range times its percent chance: 10 to 30 gold at 50 percent gives 10.
  stat.goldValue = static_cast<float>(loot.minGold + loot.maxGold) * 0.5f *
                   (static_cast<float>(loot.goldProbability) / 100.0f);
  stat.totalValue = stat.lootValue + stat.goldValue;
  for (const auto& entry : loot.lootProbabilities) {
    if (!entry.loot) continue;
    StrFloatDictionary cards;
    StrFloatDictionary categories;
    TableCardPercentages(*entry.loot, entry.weight / 100.0f, cards, false);
    TableCardPercentages(*entry.loot, entry.weight / 100.0f, categories, true);
    // Percent becomes an expected count, so 12.5 is stored as 0.125. Rounding happens per table,
    // before the tables are added together.
    for (const auto& [key, percent] : cards.values) stat.lootItemsNumber.AddToKey(key, RoundTo3(percent * 0.01f));
    for (const auto& [key, percent] : categories.values) {
      stat.lootCategoryNumber.AddToKey(key, RoundTo3(percent * 0.01f));
    }
  }
  return stat;
}

}  // namespace cryptmoor
