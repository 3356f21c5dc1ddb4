#pragma once
// A ladder up through a hole in the ceiling, when the room has one to reach.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class LadderAction : public ConsumableAction {
 public:
  ConsumableType ActionType() const override { return ConsumableType::Ladder; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
