/*
 * Hiding drops the selection before the base class hides, and cancel queues the stored back action
 * instead of leaving directly.
 */
#include "ui/screens/CardScreen.h"

#include "core/game/Game.h"
#include "ui/UIManager.h"
#include "ui/models/CardPanelModel.h"

namespace cryptmoor {

CardScreen::CardScreen(ViewContext& context, ScreenType type, PlayerAction back)
    : ScreenView(context, type), back(std::move(back)) {
  showTime = 0.25f;
  showDelay = 0.0f;
  hideTime = 0.0f;
}

void CardScreen::Hide(bool isFading) {
  Cards().Deselect();
  ScreenView::Hide(isFading);
}

void CardScreen::Update(bool cancelPressed) {
  // Without a manager, open popups cannot be checked, so cancel does nothing.
  if (cancelPressed && manager && manager->activePopupsNum == 0 && manager->Dialogs().empty())
    ctx.game.actions.Enqueue(back);
}

}  // namespace cryptmoor
