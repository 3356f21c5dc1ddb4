/*
 * Parses content records of room type, count range and percentage, and loads lists of them into
 * per-floor tables. An entry with bad values is still returned after its errors are recorded.
 */
#include "core/ItemProbability.h"

namespace cryptmoor {

ItemProbability ItemProbability::FromJson(const JsonReader& reader) {
  ItemProbability entry;
  if (!reader.ExpectObject()) return entry;
  reader.ReadEnum("roomType", entry.roomType, true);
  reader.Read("minNum", entry.minNum);
  reader.Read("maxNum", entry.maxNum);
  reader.Read("probability", entry.probability);
  // With minNum 2 and no maxNum, maxNum stays 0 and is reported here.
  if (entry.maxNum < entry.minNum) reader.Error("maxNum is below minNum");
  if (entry.probability < 0 || entry.probability > 100) reader.ErrorAt("probability", "must be 0 to 100");
  reader.ReportUnknownFields();
  return entry;
}

void ReadItemProbabilityLevelProperties(const JsonReader& owner, std::string_view key,
                                        ItemProbabilityLevelProperties& out) {
  JsonReader child = owner.Child(key);
  if (!child.Node()) return;
  // Starts from an empty table: a bare list sets only defaultValue, so old overrides would survive
  // and win in GetValue.
  out = ItemProbabilityLevelProperties();
  out.Read(child, [](const JsonReader& reader, std::vector<ItemProbability>& value) {
    value.clear();
    if (!reader.ExpectArray()) return;
    for (size_t i = 0; i < reader.Size(); ++i) value.push_back(ItemProbability::FromJson(reader.Element(i)));
  });
}

}  // namespace cryptmoor
