/*
 * Fills the fighting figures from a JSON object and leaves them untouched when the value is not an
 * object.
 */
#include "level/AttackerStat.h"

namespace cryptmoor {

void AttackerStat::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("damage", damage);
  reader.Read("critChance", critChance);
  reader.Read("critMultiplier", critMultiplier);
  reader.Read("defence", defence);
  reader.Read("evasion", evasion);
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
