#pragma once
// Food for the hero; anyone else eats them for nothing.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class BerriesAction : public ConsumableAction {
 public:
  static constexpr float FOOD = 15.0f;

  ConsumableType ActionType() const override { return ConsumableType::Berries; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
