/*
 * Reads a weighted entry under "card", leaving the card pointer null.
 */
#include "cards/CardWeight.h"

namespace cryptmoor {

CardWeight CardWeight::FromJson(const JsonReader& reader) {
  CardWeight entry;
  entry.ReadWeighted(reader, "card");
  return entry;
}

}  // namespace cryptmoor
