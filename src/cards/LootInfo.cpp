/*
 * Reads a container kind's id and per-floor loot, and rebuilds its statistics floor by floor.
 */
#include "cards/LootInfo.h"

namespace cryptmoor {

void LootInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("id", id, true);
  JsonReader lootReader = reader.Child("loot");
  // An absent field still yields a reader, so its node is tested before use.
  if (!lootReader.Node()) {
    reader.ErrorAt("loot", "required field is missing");
  } else {
    loot.Read(lootReader, [](const JsonReader& valueReader, Loot& value) { value.Read(valueReader); });
  }
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor

namespace cryptmoor {

void LootInfo::CalculateStats(int32_t maxLevel, const CardGame& game) {
  // Clearing first keeps floor f at index f - 1 on a repeated call.
  lootStats.clear();
  for (int32_t floor = 1; floor <= maxLevel; ++floor)
    lootStats.push_back(loot.GetProperty(floor).CalculateStats(floor, game));
}

}  // namespace cryptmoor
