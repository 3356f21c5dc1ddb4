#pragma once
// Every skill is ready again at once.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class ActionPotionAction : public ConsumableAction {
 public:
  ConsumableType ActionType() const override { return ConsumableType::ActionPotion; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
