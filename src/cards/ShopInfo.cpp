/*
 * Reads a shop kind and rolls its stock and purse, both from the generator the caller passes in.
 */
#include "cards/ShopInfo.h"

#include <cmath>

#include "cards/LootTableInfo.h"
#include "platform/Random.h"

namespace cryptmoor {

void ShopInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("id", id, true);
  reader.ReadList("cardTables", cardTables, LootTableQuantity::FromJson, true);
  reader.Read("goldOnLevelOne", goldOnLevelOne);
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor

namespace cryptmoor {

std::vector<const CardInfo*> ShopInfo::RandomCards(platform::Random& random) const {
  std::vector<const CardInfo*> cards;
  for (const auto& line : cardTables) {
    int32_t roll = random.Range(0, 100);
    // An equal roll still fires the line: with probability 30, rolls 0 to 30 pass.
    if (line.probability < roll) continue;
    // The upper bound is exclusive, hence the plus 1: quantities 1 and 3 give 1, 2 or 3 cards.
    int32_t count = random.Range(line.minQuantity, line.maxQuantity + 1);
    for (int32_t i = 0; i < count && line.table; ++i) {
      if (const CardInfo* card = line.table->RandomLoot(random)) cards.push_back(card);
    }
  }
  return cards;
}

int32_t ShopInfo::RandomGold(platform::Random& random, int32_t levelNumber) const {
  float middle = static_cast<float>(goldOnLevelOne);
  float purse = random.Range(0.8f * middle, 1.2f * middle);
  // With 100 gold on floor 1, floor 4 doubles the 80 to 120 draw to 160 to 240; the cast drops the
  // fraction.
  return static_cast<int32_t>(purse * std::sqrt(static_cast<float>(levelNumber)));
}

}  // namespace cryptmoor
