#pragma once
// Stops bleeding and heals a little, bleeding or not.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class BandageAction : public ConsumableAction {
 public:
  static constexpr float HEALTH = 5.0f;

  ConsumableType ActionType() const override { return ConsumableType::Bandage; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
