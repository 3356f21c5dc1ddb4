#pragma once
// The whole floor shows itself.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class MapAction : public ConsumableAction {
 public:
  ConsumableType ActionType() const override { return ConsumableType::Map; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
