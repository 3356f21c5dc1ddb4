/*
 * Fills a status definition from one JSON object and derives the key of its display name from the
 * id. Fields are read one by one into the existing object, so the default of an optional field is
 * what it held before.
 */
#include "characters/StatusInfo.h"

#include "core/TermKeys.h"

namespace cryptmoor {

std::string StatusInfo::NameLanguageKey() const {
  return "STATUS_NAME_" + TermKeys::ToUpper(id);
}

void StatusInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("id", id, true);
  reader.ReadEnum("type", type, true);
  reader.Read("pic", pic);
  reader.Read("picColor", picColor);
  reader.Read("isPermanent", isPermanent);
  reader.Read("minDuration", minDuration);
  reader.Read("maxDuration", maxDuration);
  reader.Read("forLevel", forLevel);
  reader.Read("forBattle", forBattle);
  reader.Read("decayInLevel", decayInLevel);
  reader.Read("decayInBattle", decayInBattle);
  reader.Read("battlePerformDelay", battlePerformDelay);
  StatModifier::ReadList(reader, "statModifiers", statModifiers);
  // Compared only after both bounds are read. Equal bounds pass; 5 and 3 are reported, and the
  // values stay as read.
  if (maxDuration < minDuration) reader.Error("maxDuration is below minDuration");
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
