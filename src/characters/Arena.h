#pragma once
// A small grid of ArenaRooms. Rooms are added explicitly and connected both ways by Link.
#include <map>
#include <memory>
#include <utility>

#include "characters/ArenaRoom.h"

namespace cryptmoor {

class Arena {
 public:
  ArenaRoom& AddRoom(Cell cell, RoomType type);
  ArenaRoom* Room(Cell cell) const;
  // A two-way connection between neighbouring rooms.
  void Link(Cell a, Cell b);
  // A row of rooms from (0, 0) to the right, each linked to the next.
  static std::unique_ptr<Arena> Row(int count, RoomType type);

 private:
  std::map<std::pair<int32_t, int32_t>, std::unique_ptr<ArenaRoom>> rooms;
};

}  // namespace cryptmoor
