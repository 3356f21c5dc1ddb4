/*
 * Fills a wheel slice from JSON, leaving its members untouched when ExpectObject returns false.
 */
#include "core/content/SectorInfo.h"

namespace cryptmoor {

void SectorInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.ReadEnum("type", type, true);
  reader.Read("color", color, true);
  reader.Read("image", image);
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
