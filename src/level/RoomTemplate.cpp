/*
 * Fills a room template from one JSON object and hands out the slot list of a layer. Rooms refer
 * to slots by their index in these lists, so the order of positions in the data matters as much as
 * the positions themselves.
 */
#include "level/RoomTemplate.h"

namespace cryptmoor {

// The reference points into the template and is valid only as long as it lives.
const std::vector<RoomTemplate::ItemSlot>& RoomTemplate::Holders(ItemHolderType holder) const {
  switch (holder) {
    case ItemHolderType::Floor: return floorHolders;
    case ItemHolderType::Wall: return wallHolders;
    case ItemHolderType::Decoration: return decorationsHolders;
    case ItemHolderType::EntireRoom: return entireRoomHolders;
  }
  // Reached only for a value outside the enum.
  return floorHolders;
}

void RoomTemplate::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  auto readSlots = [&reader](std::string_view key, std::vector<ItemSlot>& slots) {
    reader.ReadList(key, slots, [](const JsonReader& element) {
      ItemSlot slot;
      // A malformed position is reported and the default slot is returned, so reading can continue
      // with the next element.
      if (!element.IsArray() || element.Size() != 2) {
        element.Error("expected a position [x, y]");
        return slot;
      }
      element.Element(0).AsFloat(slot.position.x);
      element.Element(1).AsFloat(slot.position.y);
      return slot;
    });
  };
  reader.Read("name", name, true);
  reader.ReadEnum("type", type, true);
  ReadFloatLevelProperties(reader, "enemyProbability", enemyProbability);
  reader.Read("isInvertable", isInvertable);
  reader.Read("lightLevel", lightLevel);
  reader.Read("unknownActiveSprite", unknownActiveSprite);
  reader.Read("unknownDisabledSprite", unknownDisabledSprite);
  reader.Read("holderSprite", holderSprite);
  reader.Read("backgroundSprite", backgroundSprite);
  reader.Read("foregroundSprite", foregroundSprite);
  reader.Read("spriteVariations", spriteVariations);
  readSlots("floorHolders", floorHolders);
  readSlots("wallHolders", wallHolders);
  readSlots("decorationsHolders", decorationsHolders);
  readSlots("entireRoomHolders", entireRoomHolders);
  reader.Read("leftCharacterHolder", leftCharacterHolder);
  reader.Read("rightCharacterHolder", rightCharacterHolder);
  reader.Read("revealSound", revealSound);
  // Must stay after the last read, or a known key read later would be reported as unknown.
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
