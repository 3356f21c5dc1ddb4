/*
 * Builds a Spawner whose lists point at the records the content set owns, in the same order. The
 * set must outlive the Spawner, and removing a record from it would leave a dangling pointer
 * there.
 */
#include "core/content/SpawnerFactory.h"

#include "core/content/ContentSet.h"

namespace cryptmoor {

Spawner SpawnerFactory::Create(ContentSet& content) {
  Spawner spawner;
  for (auto& card : content.roomCards) spawner.roomCards.push_back(card.get());
  for (auto& card : content.consumableCards) spawner.consumableCards.push_back(card.get());
  for (auto& card : content.equipmentCards) spawner.equipmentCards.push_back(card.get());
  for (auto& skill : content.skillsInfo) spawner.skillsInfo.push_back(skill.get());
  for (auto& status : content.statusesInfo) spawner.statusesInfo.push_back(status.get());
  spawner.noArtImage = content.noArtImage;
  return spawner;
}

}  // namespace cryptmoor
