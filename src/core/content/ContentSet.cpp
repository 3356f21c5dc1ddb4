/*
 * Looks up content records by a linear scan in list order, so the first of any duplicates wins.
 * Callers get a borrowed pointer into the set, or nullptr when nothing matches.
 */
#include "core/content/ContentSet.h"

namespace cryptmoor {

namespace {
// The return type comes from an unevaluated front(), so an empty list is fine and simply yields
// nullptr.
template <class List, class Key>
auto FindById(const List& list, const Key& id) -> decltype(list.front().get()) {
  for (const auto& entry : list) {
    if (entry->id == id) return entry.get();
  }
  return nullptr;
}
}  // namespace

const SoundEntityInfo* ContentSet::FindSound(const std::string& id) const {
  return FindById(sounds, id);
}
const LootTableInfo* ContentSet::FindLootTable(const std::string& id) const {
  return FindById(lootTables, id);
}
const LootInfo* ContentSet::FindLootInfo(const std::string& id) const {
  return FindById(lootInfos, id);
}
const ShopInfo* ContentSet::FindShopInfo(const std::string& id) const {
  return FindById(shopInfos, id);
}
const LevelStructInfo* ContentSet::FindLevelStruct(const std::string& id) const {
  return FindById(levelStructs, id);
}
const SkillInfo* ContentSet::FindSkill(const std::string& id) const {
  return FindById(skillsInfo, id);
}

const ItemTemplate* ContentSet::FindItemTemplate(const std::string& name) const {
  for (const auto& item : itemTemplates) {
    if (item->name == name) return item.get();
  }
  return nullptr;
}

// Lists are tried in a fixed order, so an id present in both roomCards and equipmentCards resolves
// to the room card.
CardInfo* ContentSet::FindCard(const std::string& id) const {
  if (auto* card = FindById(roomCards, id)) return card;
  if (auto* card = FindById(consumableCards, id)) return card;
  if (auto* card = FindById(equipmentCards, id)) return card;
  return nullptr;
}

const AchievementInfo* ContentSet::FindAchievement(const std::string& localId) const {
  for (const auto& achievement : achievements) {
    // Achievements are stored by value, so this pointer is valid only while the element stays
    // where it is in the container.
    if (achievement.localId == localId) return &achievement;
  }
  return nullptr;
}

}  // namespace cryptmoor
