/*
 * Reads a weighted loot entry and leaves its table pointer null.
 */
#include "cards/LootWeight.h"

namespace cryptmoor {

LootWeight LootWeight::FromJson(const JsonReader& reader) {
  LootWeight entry;
  entry.ReadWeighted(reader, "loot");
  return entry;
}

}  // namespace cryptmoor
