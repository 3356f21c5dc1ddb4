/*
 * Finds a walkable route by first building a graph of the rooms reachable from the start and then
 * expanding it towards the target. `FindPath` sets the target and the blocking rule that
 * `BuildNode` reads, so both must be in place before the build. Nodes, open list and target are
 * members reused between calls, and each search resets them.
 */
#include "level/AStarPathfinding.h"

#include <algorithm>
#include <cstdlib>

#include "level/Room.h"

namespace cryptmoor {

// Recurses through the connected rooms. The node enters the map before its neighbours are visited,
// so a loop of rooms finds the existing node and the recursion ends.
RoomNode& AStarPathfinding::BuildNode(const Room& room) {
  RoomNode& node = nodeMap.AddNode(room.Location());
  const Cell goal = target->Location();
  node.estimatedStepsToTheGoal = std::abs(goal.x - node.location.x) + std::abs(goal.y - node.location.y);
  for (const Room* neighbour : room.GetConnectedRooms(false, false, false)) {
    if (!neighbour->IsVisible()) continue;
    // The target is exempt from this filter but not from the visibility test above.
    if (!includeBlocked && neighbour != target && (neighbour->HasEnemy() || neighbour->Type() == RoomType::Unknown)) {
      continue;
    }
    RoomNode* next = nodeMap.GetNode(neighbour->Location());
    if (!next) next = &BuildNode(*neighbour);
    node.neighbors.push_back(next);
  }
  return node;
}

std::optional<std::vector<Cell>> AStarPathfinding::FindPath(const Room* fromRoom, const Room* toRoom,
                                                            bool includeBlockedRooms) {
  if (!fromRoom || !toRoom) return std::nullopt;
  if (fromRoom == toRoom) return std::vector<Cell>{};
  openList.clear();
  nodeMap.Clear();
  target = toRoom;
  includeBlocked = includeBlockedRooms;

  RoomNode* current = &BuildNode(*fromRoom);
  current->isVisited = true;
  const Cell goal = toRoom->Location();
  while (current->location != goal) {
    for (RoomNode* neighbour : current->neighbors) {
      if (neighbour->isVisited) continue;
      neighbour->cameFrom = current;
      neighbour->stepsMade = current->stepsMade + 1;
      openList.push_back(neighbour);
    }
    // Largest heuristic first; equal ones keep the order they were added in.
    std::stable_sort(openList.begin(), openList.end(),
                     [](const RoomNode* a, const RoomNode* b) { return a->Heuristic() > b->Heuristic(); });
    // Running out of candidates means the target was not reached; the check after the loop turns
    // that into no route.
    if (openList.empty()) break;
    current = openList.back();
    openList.pop_back();
    current->isVisited = true;
  }
  if (current->location != goal) return std::nullopt;

  std::vector<Cell> route;
  for (const RoomNode* node = current; node; node = node->cameFrom) route.push_back(node->location);
  std::reverse(route.begin(), route.end());
  // Drops the start cell: (0,0), (0,1), (1,1) becomes (0,1), (1,1).
  route.erase(route.begin());
  return route;
}

}  // namespace cryptmoor
