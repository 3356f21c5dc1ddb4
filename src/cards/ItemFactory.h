#pragma once
// Makes the behaviour object of an item template's kind.
#include <memory>

#include "cards/Item.h"

namespace cryptmoor {

class CardGame;
class ItemTemplate;

class ItemFactory {
 public:
  static std::unique_ptr<Item> Create(const ItemTemplate& templ, CardGame& game);
};

}  // namespace cryptmoor
