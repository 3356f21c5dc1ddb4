#pragma once
// The template a room item is made from. One record type for every kind of item: the kind decides which
// members apply, and a member of another kind is reported as unknown.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/ItemKind.h"
#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/ItemProbability.h"
#include "core/LevelProperties.h"

namespace cryptmoor {

class CardInfo;
struct LootInfo;

class ItemTemplate {
 public:
  std::string name;
  ItemKind kind = ItemKind::Item;
  ItemProbabilityLevelProperties probability;
  std::string loopingSound;
  ItemHolderType itemHolder = ItemHolderType::Floor;
  std::vector<std::string> excludedItemNames;      // as written in content
  std::vector<const ItemTemplate*> excludedItems;  // resolved by the content loader
  bool isInvertable = false;
  bool isBlockingWall = false;
  bool isBlockingDecoration = false;
  bool onlyInSafeRoom = false;
  bool noSpawnInStartRoom = false;
  bool noSpawnInExitRoom = false;
  bool isLight = false;
  std::vector<std::string> sprites;           // one per renderer
  std::vector<std::string> spriteVariations;  // alternative looks
  // Active items (every kind but Item, Portal and Spikes).
  std::string usedImage;
  bool infiniteUse = false;
  std::string onUseSound;
  // Door.
  bool nextLevelDoor = false;
  // Food.
  float foodAmount = 0.0f;
  // Lever.
  std::string normalImage;
  // Loot.
  std::string lootId;
  const LootInfo* loot = nullptr;
  bool isFood = false;
  FloatLevelProperties zeroLootChance;  // percent, per floor
  std::string onLootSound;
  // Plant.
  std::vector<std::string> plantSprites;
  std::vector<int32_t> plantGrowNumbers;
  std::string harvestCardId;
  const CardInfo* harvestCard = nullptr;
  // Portal.
  std::string enabledSprite;
  std::string disabledSprite;
  // Spikes.
  std::string usedSprite;
  std::string hitSound;
  std::string missSound;
  std::string executeSound;

  bool IsActive() const;
  bool IsLootable() const { return kind == ItemKind::Loot; }
  bool IsFood() const;
  bool IsTurnBased() const { return kind == ItemKind::Plant || kind == ItemKind::Portal; }

  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
