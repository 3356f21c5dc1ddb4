#pragma once
// The door down to the next floor (or, on the last floor, out to victory) and the way back up.
#include "cards/ActiveItem.h"

namespace cryptmoor {

class DoorItem : public ActiveItem {
 public:
  // The way back up looks used from the start.
  DoorItem(const ItemTemplate& templ, CardGame& game);

  bool MoveNeeded() const override { return true; }
  void Use() override;
  bool IsNextLevelDoor() const;
};

}  // namespace cryptmoor
