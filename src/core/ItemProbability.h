#pragma once
// How many of an item a room of one type gets: minNum, plus one per successful probability-percent draw up
// to maxNum.
#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "core/LevelProperties.h"

namespace cryptmoor {

struct ItemProbability {
  RoomType roomType = RoomType::Unknown;
  int32_t minNum = 0;
  int32_t maxNum = 0;
  int32_t probability = 0;

  ItemProbability() = default;
  explicit ItemProbability(RoomType type) : roomType(type) {}

  static ItemProbability FromJson(const JsonReader& reader);
};

using LevelItemProbability = LevelObject<std::vector<ItemProbability>>;
using ItemProbabilityLevelProperties = LevelProperties<std::vector<ItemProbability>>;

void ReadItemProbabilityLevelProperties(const JsonReader& owner, std::string_view key,
                                        ItemProbabilityLevelProperties& out);

}  // namespace cryptmoor
