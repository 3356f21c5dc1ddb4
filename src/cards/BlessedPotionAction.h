#pragma once
// A blessing that lasts until the next attack.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class BlessedPotionAction : public ConsumableAction {
 public:
  ConsumableType ActionType() const override { return ConsumableType::BlessingPotion; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
