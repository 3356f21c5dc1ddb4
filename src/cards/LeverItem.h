#pragma once
// A lever that locks and unlocks one passage of its room.
#include "cards/ActiveItem.h"

namespace cryptmoor {

class LeverPassage;

class LeverItem : public ActiveItem {
 public:
  using ActiveItem::ActiveItem;

  // Binds the lever; it shows its normal picture while the passage is locked.
  void Init(LeverPassage* passage, bool isLocked);
  using ActiveItem::Init;
  bool IsBinded() const { return connection != nullptr; }
  LeverPassage* Connection() const { return connection; }

  bool MoveNeeded() const override { return true; }
  // Each use flips the lever: used means the passage is open.
  void Use() override;

 private:
  void ShowState();

  LeverPassage* connection = nullptr;
};

}  // namespace cryptmoor
