#pragma once
// One floor.
#include <cstdint>
#include <memory>
#include <vector>
#include "core/Cell.h"
#include "core/data/ConnectionData.h"
#include "core/IData.h"
#include "core/data/RoomData.h"

namespace cryptmoor {

struct LevelData : IData {
  int32_t number = 0;
  Cell startCell;
  Cell exitCell;
  std::vector<std::shared_ptr<RoomData>> rooms;  // grid order, x outer, y inner
  std::vector<std::shared_ptr<ConnectionData>> connections;

  // The share of rooms that are visible and of a known type; 0 for a floor without rooms.
  float GetLevelDiscoveredSize() const;
};

}  // namespace cryptmoor
