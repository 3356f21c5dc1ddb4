/*
 * Draws a card from weighted cards and nested tables, and computes the mean value and the
 * percentages that follow from the same weights. Weights are relative within one table: they are
 * measured against that table's sum and need not add up to 100. Drawing walks down the nesting in
 * a loop while the calculations recurse, and both are bounded by MAX_NESTING.
 */
#include "cards/LootTableInfo.h"

#include "cards/CardGame.h"
#include "cards/CardInfo.h"
#include "cards/EquipmentCardInfo.h"
#include "core/TermKeys.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"

namespace cryptmoor {

void LootTableInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("id", id, true);
  reader.ReadList("lootTables", lootTables, LootWeight::FromJson);
  reader.ReadList("cards", cards, CardWeight::FromJson);
  if (reader.Has("lootStat")) {
    JsonReader stat = reader.Child("lootStat");
    if (stat.ExpectObject()) {
      stat.Read("lootPercentage", lootPercentage);
      stat.ReportUnknownFields();
    }
  }
  if (lootTables.empty() && cards.empty()) reader.Error("a loot table needs at least one card or nested table");
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor

namespace cryptmoor {

const CardInfo* LootTableInfo::RandomLoot(platform::Random& random) const {
  const LootTableInfo* table = this;
  // A nested table draws afresh with its own sum. The depth bound only stops a table that nests itself.
  for (int depth = 0; table && depth < MAX_NESTING; ++depth) {
    float sum = 0.0f;
    for (const auto& entry : table->lootTables) sum += entry.weight;
    for (const auto& entry : table->cards) sum += entry.weight;
    // Nested tables and then cards share one line of weights. With a table of 30 and cards of 50
    // and 20, x = 60 passes the table, drops to 30 and picks the first card.
    float x = random.Range(0.0f, sum);
    if (sum <= 0.0f) return nullptr;
    const LootTableInfo* nested = nullptr;
    // Kept apart from the pointer because the chosen entry may have no table; the draw then ends
    // with no card instead of going on to the cards below.
    bool descend = false;
    for (const auto& entry : table->lootTables) {
      if (x <= entry.weight) {
        nested = entry.loot;
        descend = true;
        break;
      }
      x -= entry.weight;
    }
    if (descend) {
      table = nested;
      continue;
    }
    for (const auto& entry : table->cards) {
      if (x <= entry.weight) return entry.card;
      x -= entry.weight;
    }
    return nullptr;
  }
  return nullptr;
}

float LootTableInfo::GetLootValue(int32_t levelNum, const CardGame& game) const {
  return GetLootValue(game.CurrentInflation(levelNum), 0);
}

float LootTableInfo::GetLootValue(float inflation, int depth) const {
  float weighted = 0.0f;
  float sum = 0.0f;
  for (const auto& entry : lootTables) {
    // A skipped entry stays out of the sum as well, so it does not pull the mean down. Values of
    // 10 at weight 3 and 30 at weight 1 give 60 / 4 = 15.
    if (!entry.loot || depth >= MAX_NESTING) continue;
    weighted += entry.loot->GetLootValue(inflation, depth + 1) * entry.weight;
    sum += entry.weight;
  }
  for (const auto& entry : cards) {
    if (!entry.card) continue;
    weighted += static_cast<float>(entry.card->ShopBuyPrice(inflation)) * entry.weight;
    sum += entry.weight;
  }
  return sum > 0.0f ? weighted / sum : 0.0f;
}

namespace {

float WeightSum(const LootTableInfo& table) {
  float sum = 0.0f;
  for (const auto& entry : table.lootTables) sum += entry.weight;
  for (const auto& entry : table.cards) sum += entry.weight;
  return sum;
}

std::string CategoryKey(const CardInfo& card) {
  // Equipment is counted by its own kind, other cards by card type. The type test must come before
  // the cast.
  if (card.Type() == CardType::Equipment) {
    return TermKeys::StatisticKey(static_cast<const EquipmentCardInfo&>(card).equipmentType);
  }
  return TermKeys::StatisticKey(card.Type());
}

template <class KeyOf>
void AddPercentages(const LootTableInfo& table, StrFloatDictionary& out, float weight, KeyOf keyOf, int depth = 0) {
  float sum = WeightSum(table);
  if (sum <= 0.0f || depth >= LootTableInfo::MAX_NESTING) return;
  for (const auto& entry : table.lootTables) {
    // A nested table holding 30 of 120 at weight 1 passes on 0.25, so a card with half of the
    // nested weight adds 12.5 percent.
    if (entry.loot) AddPercentages(*entry.loot, out, weight * entry.weight / sum, keyOf, depth + 1);
  }
  for (const auto& entry : table.cards) {
    if (entry.card) out.AddToKey(keyOf(*entry.card), entry.weight * 100.0f * weight / sum);
  }
}

}  // namespace

void LootTableInfo::CalculateTableStat(StrFloatDictionary& cardsPercentage, float weight) const {
  AddPercentages(*this, cardsPercentage, weight, [](const CardInfo& card) { return card.id; });
}

void LootTableInfo::CalculateTableCategoryStat(StrFloatDictionary& cardsPercentage, float weight) const {
  AddPercentages(*this, cardsPercentage, weight, CategoryKey);
}

void LootTableInfo::CalculateStats() {
  // Without this a second call would list the lines twice.
  lootPercentage.clear();
  StrFloatDictionary percentages;
  CalculateTableStat(percentages, 1.0f);
  for (const auto& [name, percent] : percentages.values) {
    lootPercentage.push_back(platform::FormatNumber(percent, "0.#") + "% - " + name);
  }
}

}  // namespace cryptmoor
