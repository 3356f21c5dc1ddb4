/*
 * Reads one stock line from JSON and checks its quantities and probability.
 */
#include "cards/LootTableQuantity.h"

namespace cryptmoor {

LootTableQuantity LootTableQuantity::FromJson(const JsonReader& reader) {
  LootTableQuantity entry;
  // A value that is not an object gives the defaults: probability 0 and no table.
  if (!reader.ExpectObject()) return entry;
  reader.Read("probability", entry.probability, true);
  reader.Read("minQuantity", entry.minQuantity);
  reader.Read("maxQuantity", entry.maxQuantity);
  reader.Read("table", entry.tableId, true);
  // Equal quantities pass; a minimum of 3 with a maximum of 2 does not.
  if (entry.maxQuantity < entry.minQuantity) reader.Error("maxQuantity is below minQuantity");
  if (entry.probability < 0 || entry.probability > 100) reader.ErrorAt("probability", "must be 0 to 100");
  reader.ReportUnknownFields();
  return entry;
}

}  // namespace cryptmoor
