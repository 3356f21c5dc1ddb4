/*
 * Fills the slice template from JSON; ExpectObject must pass before any member is read.
 */
#include "core/content/SectorTemplate.h"

namespace cryptmoor {

void SectorTemplate::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("name", name, true);
  reader.Read("sectorSprite", sectorSprite);
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
