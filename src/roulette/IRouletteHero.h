#pragma once
// What the wheel needs from the hero. The game adapts its Player to this, so the wheel's rules can be
// exercised without building a whole hero.
#include "core/Enums.h"

namespace cryptmoor {

class IRouletteHero {
 public:
  virtual ~IRouletteHero() = default;

  virtual float Luck() const = 0;
  virtual float SpecialRolls() const = 0;
  // Clamps to [0, MaxRolls].
  virtual void SetSpecialRolls(float value) = 0;
  virtual RoomType FirstRolledRoom() const = 0;
  virtual void SetFirstRolledRoom(RoomType type) = 0;
  virtual bool HasSecondChance() const = 0;
  // Whether the hero's inventory holds a room card of that type.
  virtual bool HasRoomCard(RoomType type) const = 0;
  // Removes the first room card of that type from the inventory.
  virtual void RemoveRoomCard(RoomType type) = 0;
};

}  // namespace cryptmoor
