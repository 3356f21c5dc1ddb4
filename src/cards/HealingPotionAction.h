#pragma once
// Half of the maximum health back.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class HealingPotionAction : public ConsumableAction {
 public:
  ConsumableType ActionType() const override { return ConsumableType::HealingPotion; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
