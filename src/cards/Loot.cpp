/*
 * Reads one floor's loot settings, rolls cards and gold from them, and works out the expected
 * results for the statistics. Each entry is rolled on its own, so one opening can give several
 * cards or none; the card itself is then drawn by the table's own weights. CalculateStats rolls
 * nothing: it scales each table's figures by the entry's chance.
 */
#include "cards/Loot.h"

#include <algorithm>
#include <cmath>

#include "cards/LootTableInfo.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"

namespace cryptmoor {

void Loot::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.ReadList("lootProbabilities", lootProbabilities, [](const JsonReader& element) {
    LootWeight entry = LootWeight::FromJson(element);
    if (entry.weight > 100.0f) element.ErrorAt("weight", "a percent chance must not exceed 100");
    return entry;
  });
  reader.Read("minGold", minGold);
  reader.Read("maxGold", maxGold);
  reader.Read("goldProbability", goldProbability);
  if (maxGold < minGold) reader.Error("maxGold is below minGold");
  if (goldProbability < 0 || goldProbability > 100) reader.ErrorAt("goldProbability", "must be 0 to 100");
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor

namespace cryptmoor {

std::vector<const CardInfo*> Loot::RandomLoot(platform::Random& random) const {
  std::vector<const CardInfo*> cards;
  for (const auto& entry : lootProbabilities) {
    int32_t roll = random.Range(0, 100);
    // The weight is cut to a whole number, so an entry of 12.5 wins on rolls below 12.
    if (roll >= static_cast<int32_t>(entry.weight) || !entry.loot) continue;
    if (const CardInfo* card = entry.loot->RandomLoot(random)) cards.push_back(card);
  }
  return cards;
}

int32_t Loot::RandomGold(platform::Random& random) const {
  int32_t roll = random.Range(0, 100);
  if (roll >= goldProbability) return 0;
  // The upper bound is maxGold + 1 so that maxGold itself can come up.
  return random.Range(minGold, maxGold + 1);
}

float Loot::GetLootValue(int32_t levelNum, const CardGame& game) const {
  float value = 0.0f;
  for (const auto& entry : lootProbabilities) {
    if (entry.loot) value += entry.loot->GetLootValue(levelNum, game) * entry.weight / 100.0f;
  }
  return value;
}

std::string Loot::CalculateZeroLootChance() const {
  float chance = 100.0f;
  // Multiplies the chances of missing: entries of 50 and 25 leave 100 * 0.5 * 0.75 = 37.5.
  for (const auto& entry : lootProbabilities) chance *= (100.0f - entry.weight) / 100.0f;
  return platform::FormatNumber(chance, "0.#") + "%";
}

namespace {

// Expected counts are kept to three decimals, halves away from zero.
float RoundCount(float percent) {
  // 12.345 percent is 0.12345 cards, which is kept as 0.123.
  return static_cast<float>(std::round(static_cast<double>(percent) * 0.01 * 1000.0) / 1000.0);
}

}  // namespace

LootStat Loot::CalculateStats(int32_t levelNum, const CardGame& game) const {
  LootStat stat;
  stat.lootValue = GetLootValue(levelNum, game);
  // The mean purse times its chance: 10 to 20 gold at 50 percent counts as 7.5.
  stat.goldValue = static_cast<float>(minGold + maxGold) * 0.5f * (static_cast<float>(goldProbability) / 100.0f);
  stat.totalValue = stat.lootValue + stat.goldValue;
  stat.zeroLootChance = CalculateZeroLootChance();
  for (const auto& entry : lootProbabilities) {
    if (!entry.loot) continue;
    StrFloatDictionary cards;
    StrFloatDictionary categories;
    // The entry's chance goes in as a fraction: a card with half of its table's weight, in a 50
    // percent entry, comes out at 25 percent.
    entry.loot->CalculateTableStat(cards, entry.weight / 100.0f);
    entry.loot->CalculateTableCategoryStat(categories, entry.weight / 100.0f);
    for (const auto& [name, percent] : cards.values) {
      stat.lootPercentage.push_back(name + " - " + platform::FormatNumber(percent, "0.#") + "%");
      stat.lootItemsNumber.AddToKey(name, RoundCount(percent));
    }
    for (const auto& [category, percent] : categories.values) {
      stat.lootCategoryNumber.AddToKey(category, RoundCount(percent));
    }
  }
  std::sort(stat.lootPercentage.begin(), stat.lootPercentage.end());
  return stat;
}

}  // namespace cryptmoor
