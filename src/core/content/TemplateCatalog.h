#pragma once
// Every object template, found by name or by kind. Names are unique across the catalogue, because
// snapshots store only the name of the template a character or an item was made from.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/Enums.h"
#include "level/LevelTemplates.h"

namespace cryptmoor {

class ContentSet;
class ItemTemplate;
class PlayerTemplate;
class EnemyTemplate;
class ShopkeeperTemplate;
struct RoomTemplate;
struct ConnectionTemplate;
struct SectorTemplate;
struct VisualsTextTemplate;

// A found template of any kind; std::monostate when none has the name.
using TemplateRef = std::variant<std::monostate, const RoomTemplate*, const ItemTemplate*, const PlayerTemplate*,
                                 const EnemyTemplate*, const ConnectionTemplate*, const SectorTemplate*,
                                 const ShopkeeperTemplate*, const VisualsTextTemplate*>;

class TemplateCatalog : public LevelTemplates {
 public:
  explicit TemplateCatalog(const ContentSet& content);

  std::vector<const RoomTemplate*> roomTemplates;
  std::vector<const ItemTemplate*> itemTemplates;  // in interior-generation order
  const ItemTemplate* enterItemTemplate = nullptr;
  const ItemTemplate* exitItemTemplate = nullptr;
  std::vector<const PlayerTemplate*> heroTemplates;
  std::vector<const EnemyTemplate*> enemyTemplates;
  const ShopkeeperTemplate* shopKeeperTemplate = nullptr;
  const ConnectionTemplate* roomConnectionTemplate = nullptr;
  const SectorTemplate* sectorTemplate = nullptr;
  const VisualsTextTemplate* visualsTextTemplate = nullptr;

  // Searched in room, item, hero and enemy templates, then the connection, sector, entrance, exit,
  // shopkeeper and floating-text templates.
  TemplateRef GetTemplate(const std::string& name) const;
  // The template of that name if it is of kind T, else none.
  template <class T>
  const T* GetTemplateAs(const std::string& name) const {
    TemplateRef found = GetTemplate(name);
    if (auto* typed = std::get_if<const T*>(&found)) return *typed;
    return nullptr;
  }
  const RoomTemplate* GetTemplate(RoomType roomType) const;
  const PlayerTemplate* GetHero(HeroType heroType) const;
  // In catalogue order, those whose spawn weight on that floor is above 0.
  std::vector<const EnemyTemplate*> GetEnemyTemplates(int32_t levelNumber) const;

  // LevelTemplates: the part floors and rooms are made from.
  const std::vector<const RoomTemplate*>& RoomTemplates() const override { return roomTemplates; }
  const std::vector<const ItemTemplate*>& ItemTemplates() const override { return itemTemplates; }
  const std::vector<const EnemyTemplate*>& EnemyTemplates() const override { return enemyTemplates; }
  const RoomTemplate* RoomTemplateFor(RoomType type) const override { return GetTemplate(type); }
  std::vector<const EnemyTemplate*> EnemyTemplatesOn(int32_t levelNumber) const override {
    return GetEnemyTemplates(levelNumber);
  }
  const ItemTemplate* ItemTemplateNamed(const std::string& name) const override {
    return GetTemplateAs<ItemTemplate>(name);
  }
  const EnemyTemplate* EnemyTemplateNamed(const std::string& name) const override {
    return GetTemplateAs<EnemyTemplate>(name);
  }
  const ShopkeeperTemplate* ShopkeeperTemplateNamed(const std::string& name) const override {
    return GetTemplateAs<ShopkeeperTemplate>(name);
  }
  const ItemTemplate* EnterItemTemplate() const override { return enterItemTemplate; }
  const ItemTemplate* ExitItemTemplate() const override { return exitItemTemplate; }
  const ShopkeeperTemplate* ShopTemplate() const override { return shopKeeperTemplate; }
  const ConnectionTemplate* PassageTemplate() const override { return roomConnectionTemplate; }

  // The loaded content's catalogue (one per process); none until CatalogScope (or a test) sets it. It is
  // the level's LevelTemplates as well.
  static TemplateCatalog* Instance() { return instance; }
  static void SetInstance(TemplateCatalog* catalog) {
    instance = catalog;
    LevelTemplates::SetInstance(catalog);
  }

 private:
  static inline TemplateCatalog* instance = nullptr;
};

}  // namespace cryptmoor
