/*
 * Reads the common character fields, then the weighted shop kinds for each floor.
 */
#include "cards/ShopkeeperTemplate.h"

namespace cryptmoor {

void ShopkeeperTemplate::Read(const JsonReader& reader) {
  CharacterTemplate::Read(reader);
  JsonReader shops = reader.Child("shopInfoLevelProperties");
  if (!shops.Node()) {
    reader.ErrorAt("shopInfoLevelProperties", "required field is missing");
    return;
  }
  shopInfoLevelProperties.Read(shops, [](const JsonReader& valueReader, std::vector<ShopInfoWeight>& value) {
    // Clearing first makes a read replace old entries; a value that is not an array leaves an
    // empty list, for which Shopkeeper::ChooseShopInfo returns null.
    value.clear();
    if (!valueReader.ExpectArray()) return;
    for (size_t i = 0; i < valueReader.Size(); ++i) value.push_back(ShopInfoWeight::FromJson(valueReader.Element(i)));
  });
}

}  // namespace cryptmoor
