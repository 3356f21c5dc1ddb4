#pragma once
// A room of an Arena: a stand-in for the floor's rooms where characters fight without a generated level
// (the battle simulator, benchmarks and tests). Connections are explicit; the occupant is not owned.
#include <vector>

#include "characters/CharacterRoom.h"

namespace cryptmoor {

class Arena;

class ArenaRoom : public CharacterRoom {
 public:
  ArenaRoom(Arena& arena, Cell location, RoomType type) : arena(&arena), location(location), type(type) {}

  Cell Location() const override { return location; }
  RoomType Type() const override { return type; }
  bool IsConnected(Cell targetCell) const override;
  CharacterRoom* RoomAt(Cell cell) const override;
  Character* Occupant() const override { return occupant; }
  void PlayerEnter(Player& player, bool forcePosition) override;
  void PlayerExit(Player& player) override;
  void EnemyEnter(Enemy& enemy) override;
  void EnemyExit(Enemy& enemy) override;
  void SwitchCharacters() override;
  CharacterRoom* RevealUnknownRoom(Cell cell) override;
  // Rooms are SIZE apart; the two sides stand SIDE_OFFSET from the middle.
  Vector2 CharacterPosition(Direction side) const override;
  static constexpr float SIZE = 100.0f;
  static constexpr float SIDE_OFFSET = 30.0f;

  void Connect(Cell cell) { connections.push_back(cell); }
  void SetType(RoomType value) { type = value; }
  void SetOccupant(Character* character) { occupant = character; }
  Player* Visitor() const { return visitor; }
  int enterCount = 0;

 private:
  Arena* arena;
  Cell location;
  RoomType type;
  Character* occupant = nullptr;
  Player* visitor = nullptr;
  std::vector<Cell> connections;
};

}  // namespace cryptmoor
