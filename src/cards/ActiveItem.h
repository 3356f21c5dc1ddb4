#pragma once
// An item the player uses with a click: a bed, a door, food, a lever, a library, a container, a plant.
#include <memory>

#include "cards/Item.h"

namespace cryptmoor {

class ActiveItem : public Item {
 public:
  ActiveItem(const ItemTemplate& templ, CardGame& game);

  bool IsActive() const override { return true; }
  void SetState(std::shared_ptr<ItemData> record) override;

  // Outside battle the tap is handed to the input controller, which runs TryUse with the other actions.
  void OnClick();
  // Nothing while the hero cannot move; with the loot animation on, the hero first walks to the item.
  void TryUse();
  // Whether the hero walks to the item before using it.
  virtual bool MoveNeeded() const { return !IsUsed(); }
  // The base use: the use sound the first time, marked used, the used picture.
  virtual void Use();

  // The per-frame glow check.
  void UpdateHighlight();
  bool IsUsed() const { return data->isUsed; }
  bool IsHighlight() const { return isHighlight; }

 protected:
  // The glow also waits for this (a plant glows only when grown).
  virtual bool CanHighlight() { return true; }
  void ShowUsedImage();

 private:
  bool isHighlight = false;
  // Queued taps hold this weakly, so a tap on an item freed meanwhile does nothing.
  std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
};

}  // namespace cryptmoor
