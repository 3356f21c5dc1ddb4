#pragma once
// A torch on a free wall place lights the room.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class TorchAction : public ConsumableAction {
 public:
  static constexpr const char* TORCH_TEMPLATE = "torch";

  ConsumableType ActionType() const override { return ConsumableType::Torch; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
