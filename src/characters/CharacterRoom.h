#pragma once
// What a character asks of the room it stands in and of the rooms around it. Kept narrow on purpose: the
// floor's rooms implement it, and tests and tools give characters a small stand-in.
#include "core/Cell.h"
#include "core/Enums.h"
#include "core/Vector2.h"

namespace cryptmoor {

class Character;
class Enemy;
class Player;

class CharacterRoom {
 public:
  virtual ~CharacterRoom() = default;

  virtual Cell Location() const = 0;
  virtual RoomType Type() const = 0;
  virtual bool IsLighten() const { return true; }
  // The default query: a usable connection to that cell, not counting locked, blocked or one-way ones.
  virtual bool IsConnected(Cell targetCell) const = 0;
  // The floor's room at that cell, or none.
  virtual CharacterRoom* RoomAt(Cell cell) const = 0;
  // The enemy or shopkeeper standing here (never the hero), or none.
  virtual Character* Occupant() const = 0;
  virtual bool HasCharacter() const { return Occupant() != nullptr; }
  bool HasEnemy() const;

  // Occupancy notifications.
  virtual void PlayerEnter(Player& /*player*/, bool /*forcePosition*/) {}
  virtual void PlayerExit(Player& /*player*/) {}
  virtual void OnPlayerMoving(CharacterRoom& /*from*/) {}
  virtual void EnemyEnter(Enemy& enemy) = 0;
  virtual void EnemyExit(Enemy& enemy) = 0;
  // Swaps the sides of the two characters in the room.
  virtual void SwitchCharacters() = 0;
  // Turns the unknown room at `cell` into a revealed, visible, empty room with items (a level-2 retreat or
  // roar); answers the new room, or none when nothing could be placed.
  virtual CharacterRoom* RevealUnknownRoom(Cell /*cell*/) { return nullptr; }
  // Where a character stands in this room on the given side, in floor coordinates.
  virtual Vector2 CharacterPosition(Direction /*side*/) const { return {}; }
  // The room becomes visible and lets the hero see around it (two steps with DeepVision when `tryIterate`).
  virtual void UnlockVisionAround(bool /*tryIterate*/) {}
  // Re-evaluates the vision statuses of the characters in the room.
  virtual void UpdateStatuses() {}
};

}  // namespace cryptmoor
