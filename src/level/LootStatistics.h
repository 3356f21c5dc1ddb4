#pragma once
// Expected value and expected cards of one floor's loot, for the balancing estimates of rooms. It follows
// the loot tables' own statistics rules; the loot classes take it over once they compute these themselves.
#include <cstdint>

#include "core/StrFloatDictionary.h"

namespace cryptmoor {

struct Loot;
struct LootTableInfo;

struct LootStatistics {
  float lootValue = 0.0f;
  float goldValue = 0.0f;
  float totalValue = 0.0f;
  StrFloatDictionary lootItemsNumber;     // expected cards by card id
  StrFloatDictionary lootCategoryNumber;  // expected cards by category

  // `inflation` scales the prices of cards that follow it, as on that floor.
  static LootStatistics Calculate(const Loot& loot, float inflation);
  // Weighted mean of the entries' values (nested tables recursively, cards by shop buy price).
  static float TableValue(const LootTableInfo& table, float inflation);
  // Percent of each card (or category) reachable through the table, scaled by `weight`.
  static void TableCardPercentages(const LootTableInfo& table, float weight, StrFloatDictionary& cards,
                                   bool byCategory);
};

}  // namespace cryptmoor
