/*
 * Owns a grid of rooms keyed by cell and joins them in pairs.
 */
#include "characters/Arena.h"

namespace cryptmoor {

ArenaRoom& Arena::AddRoom(Cell cell, RoomType type) {
  auto& slot = rooms[{cell.x, cell.y}];
  // Adding a cell twice destroys the earlier room, so pointers to it become invalid.
  slot = std::make_unique<ArenaRoom>(*this, cell, type);
  return *slot;
}

ArenaRoom* Arena::Room(Cell cell) const {
  auto it = rooms.find({cell.x, cell.y});
  return it == rooms.end() ? nullptr : it->second.get();
}

void Arena::Link(Cell a, Cell b) {
  ArenaRoom* first = Room(a);
  ArenaRoom* second = Room(b);
  // A missing room leaves both sides unlinked.
  if (!first || !second) return;
  first->Connect(b);
  second->Connect(a);
}

std::unique_ptr<Arena> Arena::Row(int count, RoomType type) {
  auto arena = std::make_unique<Arena>();
  for (int i = 0; i < count; ++i) {
    arena->AddRoom(Cell(i, 0), type);
    // Three rooms give the links 0-1 and 1-2.
    if (i > 0) arena->Link(Cell(i - 1, 0), Cell(i, 0));
  }
  return arena;
}

}  // namespace cryptmoor
