/*
 * Presents the end of a run by driving the end-of-run popup and has no widgets of its own.
 * UpdateData gives the popup its source and hero, while Show and Hide switch the camera's grey and
 * the popup together.
 */
#include "ui/screens/GameOverUI.h"

#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "input/CameraBehavior.h"
#include "ui/UIManager.h"
#include "ui/models/RunEndModel.h"
#include "ui/screens/GameOverPopup.h"

namespace cryptmoor {

GameOverUI::GameOverUI(ViewContext& context, GameOverPopup& popupIn)
    : ScreenView(context, ScreenType::GameOver), popup(popupIn) {
  showTime = 0.6f;
  showDelay = 0.0f;
  hideTime = 0.3f;
}

void GameOverUI::Build(platform::Widget&, bool) {}

void GameOverUI::UpdateData() {
  Game& game = ctx.game;
  popup.Init([&game] { return RunEndModel::ForRunEnd(game); }, game.Manager().GetPlayer());
}

void GameOverUI::Show(bool isFading) {
  ScreenView::Show(isFading);
  ctx.camera.ToggleGrayscale(true);
  popup.Show(isFading);
}

void GameOverUI::Hide(bool isFading) {
  // Read before the base class can change it: hiding a screen that is not up must leave camera and
  // popup alone.
  const bool wasActive = active;
  ScreenView::Hide(isFading);
  if (!wasActive) return;
  ctx.camera.ToggleGrayscale(false);
  popup.Hide(isFading);
}

void GameOverUI::Update(bool cancelPressed) {
  if (cancelPressed && manager && manager->activePopupsNum == 0) popup.Exit();
}

}  // namespace cryptmoor
