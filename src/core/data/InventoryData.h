#pragma once
// Money and cards of an inventory; the player's and the shops' add to it.
#include <cstdint>
#include <memory>
#include <vector>
#include "core/data/CardData.h"
#include "core/IData.h"

namespace cryptmoor {

struct InventoryData : IData {
  int32_t money = 0;
  std::vector<std::shared_ptr<CardData>> cards;
};

}  // namespace cryptmoor
