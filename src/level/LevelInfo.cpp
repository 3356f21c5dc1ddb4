/*
 * Loads one floor from JSON, handing each variation and the optional stats to their own readers.
 */
#include "level/LevelInfo.h"

namespace cryptmoor {

void LevelInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("id", id, true);
  reader.Read("number", number, true);
  reader.ReadList(
      "levelVariations", levelVariations,
      [](const JsonReader& element) {
        LevelDescription description;
        description.Read(element);
        return description;
      },
      true);
  // Reported when the key is there but yields no variation; an absent key does not get this
  // message.
  if (levelVariations.empty() && reader.Has("levelVariations")) {
    reader.ErrorAt("levelVariations", "a floor needs at least one variation");
  }
  if (reader.Has("levelStats")) levelStats.Read(reader.Child("levelStats"));
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
