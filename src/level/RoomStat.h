#pragma once
// What one room of a type is expected to hold on one floor, for the balancing estimates.
#include "core/StrFloatDictionary.h"

namespace cryptmoor {

struct RoomStat {
  float foodAmount = 0.0f;
  float lightLevel = 0.0f;
  float lootValue = 0.0f;
  float goldAmount = 0.0f;
  float totalValue = 0.0f;
  StrFloatDictionary lootNumber;
  StrFloatDictionary lootCategoryNumber;
};

}  // namespace cryptmoor
