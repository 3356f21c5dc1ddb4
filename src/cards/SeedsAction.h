#pragma once
// Seeds grow only in the soil of a lit cave with a free floor place.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class SeedsAction : public ConsumableAction {
 public:
  static constexpr const char* PLANT_TEMPLATE = "plant";

  ConsumableType ActionType() const override { return ConsumableType::Seeds; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
