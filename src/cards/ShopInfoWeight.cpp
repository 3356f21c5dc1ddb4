/*
 * Builds one weighted shop entry from JSON, leaving its shopInfo pointer null for later
 * resolution.
 */
#include "cards/ShopInfoWeight.h"

namespace cryptmoor {

ShopInfoWeight ShopInfoWeight::FromJson(const JsonReader& reader) {
  ShopInfoWeight entry;
  entry.ReadWeighted(reader, "shopInfo");
  return entry;
}

}  // namespace cryptmoor
