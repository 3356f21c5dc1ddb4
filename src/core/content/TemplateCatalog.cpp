/*
 * Makes a content set's templates searchable by name, room type, hero type and floor. The
 * constructor copies plain pointers in the set's order, and each lookup is a linear search through
 * them. The set keeps ownership, so it must outlive the catalogue, and templates added to it later
 * do not appear here.
 */
#include "core/content/TemplateCatalog.h"

#include "core/content/ContentSet.h"

namespace cryptmoor {

namespace {
// The pointers lead to the records themselves, so they stay valid when the source vector grows,
// but not when a record is removed.
template <class T>
std::vector<const T*> Pointers(const std::vector<std::unique_ptr<T>>& list) {
  std::vector<const T*> pointers;
  pointers.reserve(list.size());
  for (const auto& entry : list) pointers.push_back(entry.get());
  return pointers;
}
}  // namespace

TemplateCatalog::TemplateCatalog(const ContentSet& content)
    : roomTemplates(Pointers(content.roomTemplates)),
      itemTemplates(Pointers(content.itemTemplates)),
      enterItemTemplate(content.enterItemTemplate.get()),
      exitItemTemplate(content.exitItemTemplate.get()),
      heroTemplates(Pointers(content.heroTemplates)),
      enemyTemplates(Pointers(content.enemyTemplates)),
      shopKeeperTemplate(content.shopKeeperTemplate.get()),
      roomConnectionTemplate(content.roomConnectionTemplate.get()),
      sectorTemplate(content.sectorTemplate.get()),
      visualsTextTemplate(content.visualsTextTemplate.get()) {}

// The first match wins, which is why names must differ across kinds: if a room and an item shared
// one, the room would be returned and GetTemplateAs<ItemTemplate> would give null.
TemplateRef TemplateCatalog::GetTemplate(const std::string& name) const {
  for (const auto* room : roomTemplates) {
    if (room->name == name) return room;
  }
  for (const auto* item : itemTemplates) {
    if (item->name == name) return item;
  }
  for (const auto* hero : heroTemplates) {
    if (hero->name == name) return hero;
  }
  for (const auto* enemy : enemyTemplates) {
    if (enemy->name == name) return enemy;
  }
  // The single templates may be unset, so each pointer is tested before its name is read.
  if (roomConnectionTemplate && roomConnectionTemplate->name == name) return roomConnectionTemplate;
  if (sectorTemplate && sectorTemplate->name == name) return sectorTemplate;
  if (enterItemTemplate && enterItemTemplate->name == name) return enterItemTemplate;
  if (exitItemTemplate && exitItemTemplate->name == name) return exitItemTemplate;
  if (shopKeeperTemplate && shopKeeperTemplate->name == name) return shopKeeperTemplate;
  if (visualsTextTemplate && visualsTextTemplate->name == name) return visualsTextTemplate;
  return std::monostate{};
}

// When several rooms share a type, the first in content order is returned.
const RoomTemplate* TemplateCatalog::GetTemplate(RoomType roomType) const {
  for (const auto* room : roomTemplates) {
    if (room->type == roomType) return room;
  }
  return nullptr;
}

const PlayerTemplate* TemplateCatalog::GetHero(HeroType heroType) const {
  for (const auto* hero : heroTemplates) {
    if (hero->heroType == heroType) return hero;
  }
  return nullptr;
}

// The result may be empty and carries no weights; a caller that needs them has to ask each
// template again.
std::vector<const EnemyTemplate*> TemplateCatalog::GetEnemyTemplates(int32_t levelNumber) const {
  std::vector<const EnemyTemplate*> offered;
  for (const auto* enemy : enemyTemplates) {
    if (enemy->levelProbabilityModifiers.GetValue(levelNumber) > 0.0f) offered.push_back(enemy);
  }
  return offered;
}

}  // namespace cryptmoor
