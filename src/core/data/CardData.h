#pragma once
// A card as it is kept in inventories, slots and shops.
#include <cstdint>
#include <string>
#include "core/IData.h"

namespace cryptmoor {

struct CardData : IData {
  std::string id;  // the card definition's id
  float durability = 0.0f;
  int32_t quantity = 0;
};

}  // namespace cryptmoor
