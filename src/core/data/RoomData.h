#pragma once
// One room of a floor.
#include <cstdint>
#include <memory>
#include <vector>
#include "core/Cell.h"
#include "core/Enums.h"
#include "core/data/CharacterData.h"
#include "core/IData.h"
#include "core/data/ItemData.h"

namespace cryptmoor {

struct RoomData : IData {
  Cell location;
  bool isRevealedWithCard = false;
  RoomType type = RoomType::Unknown;
  std::vector<std::shared_ptr<ItemData>> items;  // in placement order
  std::shared_ptr<CharacterData> character;      // an EnemyData or a ShopkeeperData, or none
  bool isVisible = false;
  bool isInverted = false;  // the room picture is mirrored
  int32_t spriteNum = 0;    // background variation
};

}  // namespace cryptmoor
