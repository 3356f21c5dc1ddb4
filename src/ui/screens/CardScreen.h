#pragma once
// A screen of card grids over the blurred floor (the shop, the way down): its panel's selection goes with
// the screen, and the back key or its Back button is the screen's named action, unless a popup or a
// dialog has the key first. The game leaves the screen when that action runs.
#include "core/actions/PlayerAction.h"
#include "ui/screens/ScreenView.h"

namespace cryptmoor {

class CardPanelModel;

class CardScreen : public ScreenView {
 public:
  CardScreen(ViewContext& context, ScreenType type, PlayerAction back);

  void Update(bool cancelPressed) override;
  void Hide(bool isFading) override;
  bool ShowsWorld() const override { return true; }

 protected:
  // The screen's panel (its grids and selection).
  virtual CardPanelModel& Cards() = 0;

 private:
  PlayerAction back;
};

}  // namespace cryptmoor
