#pragma once
// A lever that locks and unlocks one passage of its room.
#include "cards/ActiveItem.h"

namespace cryptmoor {

class RoomConnection;

class LeverItem : public ActiveItem {
 public:
  using ActiveItem::ActiveItem;

  // Binds the lever; it shows its normal picture while the passage is locked.
  void Init(RoomConnection* passage, bool isLocked);
  using ActiveItem::Init;
  bool IsBinded() const { return connection != nullptr; }
  RoomConnection* Connection() const { return connection; }

  bool MoveNeeded() const override { return true; }
  // Each use flips the lever: used means the passage is open.
  void Use() override;

 private:
  void ShowState();

  RoomConnection* connection = nullptr;
};

}  // namespace cryptmoor
