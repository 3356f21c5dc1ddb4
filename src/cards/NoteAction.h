#pragma once
// A note from an earlier visitor.
#include "cards/ConsumableAction.h"

namespace cryptmoor {

class NoteAction : public ConsumableAction {
 public:
  ConsumableType ActionType() const override { return ConsumableType::Note; }
  bool Execute(ItemUser& executor, CardGame& game) const override;
};

}  // namespace cryptmoor
