#pragma once
// A plant that grows turn by turn and is harvested for a card. Growth is worked out from the turn it was
// planted, never stored.
#include "cards/ActiveItem.h"

namespace cryptmoor {

class PlantItem : public ActiveItem {
 public:
  static constexpr const char* GARDENER_ACHIEVEMENT = "gardener";

  PlantItem(const ItemTemplate& templ, CardGame& game);

  bool IsFood() const override { return true; }
  bool IsTurnBased() const override { return true; }
  bool MoveNeeded() const override { return true; }
  void SetState(std::shared_ptr<ItemData> record) override;
  void OnLevelTurn() override { UpdateGrowth(); }
  void Use() override;

  // Shows the stage for the current turn; true when grown.
  bool UpdateGrowth();
  bool IsGrown() const { return isGrown; }
  // Still told of level turns (a harvested plant leaves the notification).
  bool subscribedToTurns = true;

 protected:
  bool CanHighlight() override { return UpdateGrowth(); }

 private:
  bool isGrown = false;
};

}  // namespace cryptmoor
