#pragma once
// One shop's price modifiers for one card id.
#include <string>
#include "core/IData.h"

namespace cryptmoor {

struct ShopItem : IData {
  std::string id;  // card definition id
  float shopBuyModifier = 1.0f;
  float shopSellModifier = 1.0f;
};

}  // namespace cryptmoor
