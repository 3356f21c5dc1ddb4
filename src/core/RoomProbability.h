#pragma once
// A room type and its share in percent of a roulette wheel or a floor's rooms; one list of them adds up to
// 100. Content and snapshots share the one record type.
#include "core/Enums.h"
#include "core/IData.h"

namespace cryptmoor {

struct RoomProbability : IData {
  RoomType roomType = RoomType::Unknown;
  float probability = 0.0f;

  RoomProbability() = default;
  RoomProbability(RoomType type, float probability) : roomType(type), probability(probability) {}
  friend bool operator==(const RoomProbability& a, const RoomProbability& b) {
    return a.roomType == b.roomType && a.probability == b.probability;
  }
};

}  // namespace cryptmoor
