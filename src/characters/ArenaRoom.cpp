/*
 * Tracks who stands in a room and answers questions about its neighbours through the arena that
 * owns it. Visitor and occupant are separate slots, so a hero and an enemy can share the room.
 */
#include "characters/ArenaRoom.h"

#include <algorithm>

#include "characters/Arena.h"
#include "characters/Enemy.h"
#include "characters/Player.h"

namespace cryptmoor {

bool ArenaRoom::IsConnected(Cell targetCell) const {
  // A connection alone is not enough, as the cell must also hold a room.
  return std::find(connections.begin(), connections.end(), targetCell) != connections.end() &&
         arena->Room(targetCell);
}

CharacterRoom* ArenaRoom::RoomAt(Cell cell) const {
  return arena->Room(cell);
}

void ArenaRoom::PlayerEnter(Player& player, bool /*forcePosition*/) {
  visitor = &player;
  ++enterCount;
}

void ArenaRoom::PlayerExit(Player& player) {
  // A late exit must not clear a visitor who came in since.
  if (visitor == &player) visitor = nullptr;
}

void ArenaRoom::EnemyEnter(Enemy& enemy) {
  occupant = &enemy;
}

void ArenaRoom::EnemyExit(Enemy& enemy) {
  if (occupant == &enemy) occupant = nullptr;
}

void ArenaRoom::SwitchCharacters() {
  // Saved first, because the visitor's side is overwritten before the occupant takes it.
  Direction side = visitor ? visitor->RoomOrientation() : Direction::Left;
  if (visitor && occupant) {
    visitor->SetRoomOrientation(occupant->RoomOrientation());
    occupant->SetRoomOrientation(side);
  }
}

Vector2 ArenaRoom::CharacterPosition(Direction side) const {
  // Cell x 2 on the left gives 200 - 30 = 170.
  float offset = side == Direction::Left ? -SIDE_OFFSET : side == Direction::Right ? SIDE_OFFSET : 0.0f;
  return {static_cast<float>(location.x) * SIZE + offset, static_cast<float>(location.y) * SIZE};
}

CharacterRoom* ArenaRoom::RevealUnknownRoom(Cell cell) {
  ArenaRoom* room = arena->Room(cell);
  if (room && room->Type() == RoomType::Unknown) room->SetType(RoomType::Corridor);
  return room;
}

}  // namespace cryptmoor
