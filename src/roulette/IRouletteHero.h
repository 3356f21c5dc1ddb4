#pragma once
// What the wheel needs from the hero. The game adapts its Player to this, so the wheel's rules can be
// exercised without building a whole hero.
#include "core/Enums.h"

#include <cstdint>
#include <string>

namespace cryptmoor {

// The hero's first room card of a type, as the description panel and the use dialog show it.
struct RoomCardSummary {
  int32_t quantity = 0;  // 0: the hero holds none
  std::string id;        // the card's content id, for the large card in the dialog
  std::string titleKey;  // the card's title term
};

class IRouletteHero {
 public:
  virtual ~IRouletteHero() = default;

  virtual float Luck() const = 0;
  virtual float SpecialRolls() const = 0;
  virtual float MaxRolls() const = 0;
  // Clamps to [0, MaxRolls].
  virtual void SetSpecialRolls(float value) = 0;
  virtual RoomType FirstRolledRoom() const = 0;
  virtual void SetFirstRolledRoom(RoomType type) = 0;
  virtual bool HasSecondChance() const = 0;
  // Whether the hero's inventory holds a room card of that type.
  virtual bool HasRoomCard(RoomType type) const = 0;
  virtual RoomCardSummary RoomCard(RoomType type) const {
    RoomCardSummary card;
    card.quantity = HasRoomCard(type) ? 1 : 0;
    return card;
  }
  // Removes one copy of the first room card of that type from the inventory.
  virtual void RemoveRoomCard(RoomType type) = 0;
  // The card's picture over the hero while its room opens.
  virtual void ShowRoomCard(RoomType /*type*/) {}
};

}  // namespace cryptmoor
