#pragma once
// The effect of one kind of consumable on the character using it. Actions hold no state; the catalogue
// keeps one of each and dispatches by type. An action that refuses (false) consumes nothing.
#include <array>
#include <memory>

#include "core/Enums.h"

namespace cryptmoor {

class CardGame;
class ItemUser;

class ConsumableAction {
 public:
  static constexpr size_t COUNT = 12;

  virtual ~ConsumableAction() = default;
  virtual ConsumableType ActionType() const = 0;
  virtual bool Execute(ItemUser& executor, CardGame& game) const = 0;

  // The shared table, in the catalogue's order: map, note, ladder, healing potion, bandage, torch,
  // berries, blessed potion, seeds, action potion, alcohol, energy drink.
  static const std::array<std::unique_ptr<ConsumableAction>, COUNT>& Table();

 protected:
  // "<name> used <card>", in the executor's tone, to the active consoles at once.
  void WriteUsedItemMessage(const ItemUser& executor, CardGame& game) const;
  // Positive for the hero, negative for anyone else; the reverse kind is the opposite.
  static ConsoleMessageType KindBy(const ItemUser& executor);
  static ConsoleMessageType ReverseKindBy(const ItemUser& executor);
};

}  // namespace cryptmoor
