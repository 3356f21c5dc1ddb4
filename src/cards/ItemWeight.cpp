/*
 * Reads one weighted entry, with the caller naming the member that holds the reference.
 */
#include "cards/ItemWeight.h"

namespace cryptmoor {

void ItemWeight::ReadWeighted(const JsonReader& reader, std::string_view refKey) {
  if (!reader.ExpectObject()) return;
  reader.Read("weight", weight, true);
  reader.Read(refKey, refId, true);
  // Zero is accepted; only values below it are reported.
  if (weight < 0.0f) reader.ErrorAt("weight", "must not be negative");
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
