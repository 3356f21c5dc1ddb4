#pragma once
// Which cards of an inventory a list shows. `highlight` is read by the interface and, for a shop, picks its
// best offers.
#include "core/Enums.h"

namespace cryptmoor {

struct InventoryFilter {
  CardType cardType = CardType::Room;
  bool backpack = false;
  bool highlight = false;
  bool forBattle = false;

  explicit InventoryFilter(CardType type) : cardType(type) {}
};

}  // namespace cryptmoor
