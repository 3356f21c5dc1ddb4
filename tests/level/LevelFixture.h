/*
 * Sets up known content in memory and floors built on it. A test takes the set from PlainContent,
 * adds templates with AddItem or AddEnemy, hands the set to a CatalogScope, and then makes rooms
 * through EmptyLevel and Put. The set owns its templates through unique_ptr, so references
 * returned by the helpers stay good while more templates are added.
 */
#pragma once
// Hand-made content for floor tests: one plain room template per type, a connection template, and
// helpers to add items and enemies. Nothing in it draws unless a test asks for it. A test makes the floors'
// services itself (StandaloneFloorServices, or its own stand-ins) and hands them to the floors.
#include <memory>
#include <string>
#include <vector>

#include "cards/ItemTemplate.h"
#include "characters/EnemyTemplate.h"
#include "core/content/ContentSet.h"
#include "core/content/CatalogScope.h"
#include "level/Level.h"
#include "level/LevelDescription.h"
#include "level/Room.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "level/StandaloneFloorServices.h"

namespace cryptmoor::test {

inline std::unique_ptr<ContentSet> PlainContent() {
  auto content = std::make_unique<ContentSet>();
  // Templates go in by ascending type value because RoomTemplateOf uses that value as the index.
  // Arsenal is the upper end, so a type numbered after it would get no template.
  for (int type = 0; type <= static_cast<int>(RoomType::Arsenal); ++type) {
    auto room = std::make_unique<RoomTemplate>();
    room->type = static_cast<RoomType>(type);
    room->name = "room_" + std::to_string(type);
    room->unknownActiveSprite = "unknown_active";
    room->unknownDisabledSprite = "unknown";
    // The sizes are the slots of each layer: with three wall holders a room takes three wall items
    // and PlaceItem refuses the fourth.
    room->floorHolders.resize(3);
    room->wallHolders.resize(3);
    room->decorationsHolders.resize(2);
    room->entireRoomHolders.resize(1);
    content->roomTemplates.push_back(std::move(room));
  }
  content->roomConnectionTemplate = std::make_unique<ConnectionTemplate>();
  content->roomConnectionTemplate->name = "connection";
  // Positions matter, since SpriteIndex picks from this list: 0 is up, 2 is down, 5 is the two-way
  // horizontal picture.
  content->roomConnectionTemplate->connectionSprites = {"up", "right", "down", "left", "vertical", "horizontal"};
  content->roomConnectionTemplate->blockSprite = "block";
  return content;
}

inline RoomTemplate& RoomTemplateOf(ContentSet& content, RoomType type) {
  return *content.roomTemplates[static_cast<size_t>(type)];
}

inline ItemTemplate& AddItem(ContentSet& content, const std::string& name, ItemHolderType holder,
                             std::vector<ItemProbability> probabilities = {}, ItemKind kind = ItemKind::Item) {
  auto item = std::make_unique<ItemTemplate>();
  item->name = name;
  item->itemHolder = holder;
  item->kind = kind;
  item->probability.defaultValue = std::move(probabilities);
  content.itemTemplates.push_back(std::move(item));
  return *content.itemTemplates.back();
}

// With minNum and maxNum both 1, generation places one item even at probability 0; the room
// contents tests rely on this.
inline ItemProbability Probability(RoomType type, int32_t minNum, int32_t maxNum, int32_t probability) {
  ItemProbability p(type);
  p.minNum = minNum;
  p.maxNum = maxNum;
  p.probability = probability;
  return p;
}

inline EnemyTemplate& AddEnemy(ContentSet& content, const std::string& name, float weight) {
  auto enemy = std::make_unique<EnemyTemplate>();
  enemy->name = name;
  enemy->maxHealth = 10.0f;
  enemy->levelProbabilityModifiers.defaultValue = weight;
  content.enemyTemplates.push_back(std::move(enemy));
  return *content.enemyTemplates.back();
}

inline LevelDescription Description(int32_t width, int32_t height) {
  LevelDescription description;
  description.dimensionX = width;
  description.dimensionY = height;
  description.baseRoomProbabilities = {{RoomType::Corridor, 100.0f}};
  return description;
}

// A floor with no rooms yet, on the description's grid.
inline std::unique_ptr<Level> EmptyLevel(const FloorServices& services, LevelDescription& description,
                                         int32_t number = 1) {
  // The level receives the description's address, so callers keep the description in a variable
  // declared before the level. Start and exit both lie at (0, 0).
  return std::make_unique<Level>(services, Cell(0, 0), Cell(0, 0), number, &description);
}

// The cell must lie on the grid: GenerateRoom returns null outside it, and the result is used
// unchecked.
inline Room* Put(Level& level, Cell cell, RoomType type = RoomType::Corridor, bool visible = true) {
  Room* room = level.GenerateRoom(type, cell, {});
  room->SetVisible(visible);
  return room;
}

}  // namespace cryptmoor::test
