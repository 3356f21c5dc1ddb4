#pragma once
// The templates floors and rooms are made from: the level's view of the content catalogue. Content is
// loaded once per process and never changes while games run, so this is one of the few process-wide
// instances; CatalogScope installs it (the catalogue in core/content implements it).
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace cryptmoor {

class EnemyTemplate;
class ItemTemplate;
class ShopkeeperTemplate;
struct ConnectionTemplate;
struct RoomTemplate;

class LevelTemplates {
 public:
  virtual ~LevelTemplates() = default;

  virtual const std::vector<const RoomTemplate*>& RoomTemplates() const = 0;
  // In interior-generation order.
  virtual const std::vector<const ItemTemplate*>& ItemTemplates() const = 0;
  virtual const std::vector<const EnemyTemplate*>& EnemyTemplates() const = 0;
  virtual const RoomTemplate* RoomTemplateFor(RoomType type) const = 0;
  // In catalogue order, those whose spawn weight on that floor is above 0.
  virtual std::vector<const EnemyTemplate*> EnemyTemplatesOn(int32_t levelNumber) const = 0;
  // By the name a snapshot stores; none when no template of that kind has it.
  virtual const ItemTemplate* ItemTemplateNamed(const std::string& name) const = 0;
  virtual const EnemyTemplate* EnemyTemplateNamed(const std::string& name) const = 0;
  virtual const ShopkeeperTemplate* ShopkeeperTemplateNamed(const std::string& name) const = 0;
  // The ladders up and down placed in the start and exit rooms, the shops' keeper, every passage's look.
  virtual const ItemTemplate* EnterItemTemplate() const = 0;
  virtual const ItemTemplate* ExitItemTemplate() const = 0;
  virtual const ShopkeeperTemplate* ShopTemplate() const = 0;
  virtual const ConnectionTemplate* PassageTemplate() const = 0;

  // None until content is installed.
  static const LevelTemplates* Instance() { return instance; }
  static void SetInstance(const LevelTemplates* templates) { instance = templates; }

 private:
  static inline const LevelTemplates* instance = nullptr;
};

}  // namespace cryptmoor
