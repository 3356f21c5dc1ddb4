#pragma once
// A bed: offers sleep, as often as the hero likes.
#include "cards/ActiveItem.h"

namespace cryptmoor {

class BedItem : public ActiveItem {
 public:
  using ActiveItem::ActiveItem;

  bool MoveNeeded() const override { return true; }
  void Use() override;
};

}  // namespace cryptmoor
