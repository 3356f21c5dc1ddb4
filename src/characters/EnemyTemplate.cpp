/*
 * Loads a monster kind from content: shared character fields first, then rewards, floor weights,
 * decision rules and the starting consumables' ids.
 */
#include "characters/EnemyTemplate.h"

namespace cryptmoor {

void EnemyTemplate::Read(const JsonReader& reader) {
  CharacterTemplate::Read(reader);
  reader.Read("experienceReward", experienceReward);
  reader.Read("goldReward", goldReward);
  ReadFloatLevelProperties(reader, "levelProbabilityModifiers", levelProbabilityModifiers);
  reader.ReadEnumList("aiTypes", aiTypes);
  reader.Read("inventory", inventoryIds);
}

}  // namespace cryptmoor
