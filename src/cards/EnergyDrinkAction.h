#pragma once
// Energized: no need of rest, no tiredness, no hangover.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class EnergyDrinkAction : public ConsumableAction {
 public:
  ConsumableType ActionType() const override { return ConsumableType::EnergyDrink; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
