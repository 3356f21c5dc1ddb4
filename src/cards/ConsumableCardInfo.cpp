/*
 * Reads the shared card fields first, then the consumable type, sound and places of use.
 */
#include "cards/ConsumableCardInfo.h"

namespace cryptmoor {

void ConsumableCardInfo::Read(const JsonReader& reader) {
  CardInfo::Read(reader);
  reader.Read("useSound", useSound);
  reader.ReadEnum("consumableType", consumableType, true);
  reader.Read("usedInLevel", usedInLevel);
  reader.Read("usedInBattle", usedInBattle);
}

}  // namespace cryptmoor
