#pragma once
// A spike trap: fires once at the first character that enters its room and does not dodge it.
#include <string>

#include "cards/Item.h"
#include "platform/Sequence.h"

namespace cryptmoor {

class SpikesItem : public Item {
 public:
  static constexpr float DELAY = 0.2f;
  static constexpr float TRIGGER_DELAY = 0.1f;
  static constexpr const char* USE_TRIGGER = "use";

  using Item::Item;

  void SetState(std::shared_ptr<ItemData> record) override;
  void PlayerEnter(ItemUser& player) override;
  void EnemyEnter(ItemUser& enemy) override;

  bool IsUsed() const { return data->isUsed; }
  // Animation state: whether the animator runs and the last trigger it got.
  bool animatorEnabled = true;
  std::string animationTrigger;
  // The outcome of the firing, once it happened.
  bool lastHit = false;

 private:
  void Arm(ItemUser& target);
  void Fire(ItemUser& target);
  platform::Sequence Trigger(ItemUser& target);
  platform::Sequence HitEffects(ItemUser& target);
  platform::Sequence MissEffects(ItemUser& target);
};

}  // namespace cryptmoor
