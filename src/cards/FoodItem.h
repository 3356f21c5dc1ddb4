#pragma once
// Food standing in a room: eaten once.
#include "cards/ActiveItem.h"

namespace cryptmoor {

class FoodItem : public ActiveItem {
 public:
  using ActiveItem::ActiveItem;

  bool IsFood() const override { return true; }
  void Use() override;
};

}  // namespace cryptmoor
