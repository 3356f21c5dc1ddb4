#pragma once
// Best-first route search over the visible rooms of a floor, guided by the Manhattan distance. The graph
// is built anew for every request from the rooms' passable connections.
#include <optional>
#include <vector>

#include "core/Cell.h"
#include "level/NodeMap.h"

namespace cryptmoor {

class Room;

class AStarPathfinding {
 public:
  // The route without the start cell, ending on the target; empty when both rooms are the same; none when
  // the target cannot be reached. Unless `includeBlockedRooms`, hidden rooms and rooms with an enemy are
  // passed through never, and entered only as the target.
  std::optional<std::vector<Cell>> FindPath(const Room* fromRoom, const Room* toRoom, bool includeBlockedRooms);

 private:
  RoomNode& BuildNode(const Room& room);

  std::vector<RoomNode*> openList;
  NodeMap nodeMap;
  const Room* target = nullptr;
  bool includeBlocked = false;
};

}  // namespace cryptmoor
