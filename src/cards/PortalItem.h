#pragma once
// A decorative portal that glows only in a quiet room the hero is not in.
#include "cards/Item.h"

namespace cryptmoor {

class PortalItem : public Item {
 public:
  using Item::Item;

  bool IsTurnBased() const override { return true; }
  void Init(ItemRoom* room) override;
  void OnLevelTurn() override { UpdateState(); }
  void PlayerEnter(ItemUser& player) override;
  void EnemyEnter(ItemUser& enemy) override;

  void UpdateState();
  bool IsOn() const { return isOn; }
  bool lightShown = false;

 private:
  bool isOn = false;
};

}  // namespace cryptmoor
