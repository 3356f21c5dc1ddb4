#pragma once
#include "cards/ItemWeight.h"

namespace cryptmoor {

class ShopInfo;

// Weighted entry naming a shop kind.
struct ShopInfoWeight : ItemWeight {
  const ShopInfo* shopInfo = nullptr;  // resolved by the content loader

  static ShopInfoWeight FromJson(const JsonReader& reader);
};

}  // namespace cryptmoor
