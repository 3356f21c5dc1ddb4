#pragma once
// What room items and consumables need of the room they act in. Kept narrow on purpose: the room
// implements it, and tests give items a small stand-in.
#include <cstdint>
#include <string>

#include "core/Enums.h"

namespace cryptmoor {

class Item;

class ItemRoom {
 public:
  virtual ~ItemRoom() = default;

  virtual RoomType Type() const = 0;
  virtual bool IsLighten() const = 0;
  virtual bool HasHolyPower() const = 0;
  virtual bool HasEnemy() const = 0;
  virtual int32_t FreeSlots(ItemHolderType holderType) const = 0;
  // Places an item made from the named template in a free slot of its layer (true when placed); the
  // item is marked as put there by the player.
  virtual bool PlaceItem(const std::string& templateName) = 0;
  // Takes the item out of its slot; the room frees it at the end of the tick.
  virtual void RemoveItem(Item& item) = 0;
  // Re-evaluates the vision statuses of the characters in the room.
  virtual void UpdateStatuses() = 0;
  virtual void UnlockVisionAround(bool value) = 0;
};

}  // namespace cryptmoor
