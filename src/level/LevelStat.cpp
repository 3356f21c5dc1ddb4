/*
 * Loads an optional reference player and leaves the other keys to the unknown-field report.
 */
#include "level/LevelStat.h"

namespace cryptmoor {

void LevelStat::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  if (reader.Has("playerStat")) playerStat.Read(reader.Child("playerStat"));
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
