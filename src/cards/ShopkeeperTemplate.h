#pragma once
// The shopkeeper: a character that never fights, and the shop kinds it may run on each floor.
#include <vector>

#include "cards/ShopInfoWeight.h"
#include "characters/CharacterTemplate.h"
#include "core/LevelProperties.h"

namespace cryptmoor {

using LevelShopInfoWeight = LevelObject<std::vector<ShopInfoWeight>>;
using ShopInfoWeightLevelProperties = LevelProperties<std::vector<ShopInfoWeight>>;

class ShopkeeperTemplate : public CharacterTemplate {
 public:
  ShopInfoWeightLevelProperties shopInfoLevelProperties;

  void Read(const JsonReader& reader) override;
};

}  // namespace cryptmoor
