#pragma once
// A drink that leaves a hangover and wakes the drinker up somewhere else on the floor.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class AlcoholAction : public ConsumableAction {
 public:
  static constexpr float TELEPORT_DELAY = 0.8f;
  static constexpr float EFFECT_DURATION = 1.4f;
  static constexpr const char* ACHIEVEMENT = "what";

  ConsumableType ActionType() const override { return ConsumableType::Alcohol; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
