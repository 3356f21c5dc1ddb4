#pragma once
// An item placed in a room.
#include <cstdint>
#include <string>
#include "core/IData.h"

namespace cryptmoor {

struct ItemData : IData {
  std::string templateName;  // the item's object template
  int32_t orderInLayer = 0;  // slot index in the item's layer
  bool isInverted = false;
  bool isUsed = false;
  int32_t spriteNum = 0;
  int32_t spawnTurnNum = 0;  // turn number when the item was created
  bool putByPlayer = false;
};

}  // namespace cryptmoor
