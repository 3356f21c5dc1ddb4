#pragma once
// One room of the route-finding graph.
#include <cstdint>
#include <vector>

#include "core/Cell.h"

namespace cryptmoor {

struct RoomNode {
  Cell location;
  std::vector<RoomNode*> neighbors;  // in the order of the room's connections
  RoomNode* cameFrom = nullptr;
  int32_t stepsMade = 0;
  int32_t estimatedStepsToTheGoal = 0;
  bool isVisited = false;

  int32_t Heuristic() const { return stepsMade + estimatedStepsToTheGoal; }
  friend bool operator==(const RoomNode& a, const RoomNode& b) { return a.location == b.location; }
};

}  // namespace cryptmoor
