/*
 * Fills a hero template from content JSON: the shared character fields first, then the hero's own
 * stats, look, sounds and body-part modifier lists.
 */
#include "characters/PlayerTemplate.h"

namespace cryptmoor {

void PlayerTemplate::Read(const JsonReader& reader) {
  CharacterTemplate::Read(reader);
  reader.ReadEnum("heroType", heroType, true);
  reader.Read("luck", luck);
  reader.Read("capacity", capacity);
  // Just the ids are stored here; newGamePreviewEquipment stays untouched until the content loader
  // turns them into card pointers.
  reader.Read("newGamePreviewEquipment", newGamePreviewEquipmentIds);
  reader.Read("avatarImage", avatarImage);
  reader.Read("avatarColor", avatarColor);
  reader.Read("footstepSound", footstepSound);
  reader.Read("weaponBrokenSound", weaponBrokenSound);
  reader.Read("armorBrokenSound", armorBrokenSound);
  reader.Read("utilityBrokenSound", utilityBrokenSound);
  reader.Read("miningSound", miningSound);
  reader.Read("levelUpSound", levelUpSound);
  StatModifier::ReadList(reader, "headshotStatModifier", headshotStatModifier);
  StatModifier::ReadList(reader, "bodyshotStatModifier", bodyshotStatModifier);
  StatModifier::ReadList(reader, "legshotStatModifier", legshotStatModifier);
}

}  // namespace cryptmoor
