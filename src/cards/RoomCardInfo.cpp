/*
 * Reads the room type after the base card fields and derives the card's title key from that type
 * alone.
 */
#include "cards/RoomCardInfo.h"

#include "core/TermKeys.h"

namespace cryptmoor {

std::string RoomCardInfo::TitleLanguageKey() const {
  return TermKeys::RoomTypeName(roomType);
}

void RoomCardInfo::Read(const JsonReader& reader) {
  CardInfo::Read(reader);
  reader.ReadEnum("roomType", roomType, true);
}

}  // namespace cryptmoor
