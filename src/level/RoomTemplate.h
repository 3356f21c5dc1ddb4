#pragma once
// The template a room is made from: its type, its pictures, the item slots of its four layers and the
// per-floor chance of an enemy. A live room copies these values and keeps the template's name.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/Vector2.h"
#include "core/LevelProperties.h"

namespace cryptmoor {

struct RoomTemplate {
  // A place an item can stand; positions are local to the room, in scene units.
  struct ItemSlot {
    Vector2 position;
  };

  std::string name;
  RoomType type = RoomType::Unknown;
  FloatLevelProperties enemyProbability;  // percent, per floor
  bool isInvertable = false;
  int32_t lightLevel = 0;
  std::string unknownActiveSprite;
  std::string unknownDisabledSprite;
  std::string holderSprite;
  std::string backgroundSprite;
  std::string foregroundSprite;  // empty: none
  std::vector<std::string> spriteVariations;
  std::vector<ItemSlot> floorHolders;
  std::vector<ItemSlot> wallHolders;
  std::vector<ItemSlot> decorationsHolders;
  std::vector<ItemSlot> entireRoomHolders;
  Vector2 leftCharacterHolder;
  Vector2 rightCharacterHolder;
  std::string revealSound;  // sound entity id; empty: none

  const std::vector<ItemSlot>& Holders(ItemHolderType holder) const;
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
