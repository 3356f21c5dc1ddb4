/*
 * Shows a titled panel with a note and one button, for use in a run or from the menus. The button
 * and the cancel key share one way out through Update: the game menu in a run, the main menu
 * otherwise.
 */
#include "ui/screens/PlaceholderScreen.h"

#include "core/game/Game.h"

#include "ui/UIManager.h"
#include "ui/screens/GameMenuPopup.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

PlaceholderScreen::PlaceholderScreen(ViewContext& context, ScreenType type, std::string title, bool run)
    : ScreenView(context, type), titleKey(std::move(title)), inRun(run) {
  showTime = 0.3f;
  showDelay = 0.0f;
  hideTime = 0.0f;
}

void PlaceholderScreen::Build(Widget& root, bool portrait) {
  // In a run the backdrop is left out, since ShowsWorld is true there and a full picture would
  // cover the world.
  if (!inRun)
    AddImage(root, "tex/stone", platform::Color{0.3f, 0.26f, 0.23f, 1}, ImageType::Simple).raycastTarget = true;
  Image& panel = AddPanel(root);
  panel.rect = RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, portrait ? Vec2{900, 700} : Vec2{1100, 560});
  Text& title = AddTerm(panel, titleKey, 60, GOLD, FontFace::Title);
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -40}, {900, 90});
  Text& note = AddTerm(panel, "COMING_SOON", 34, INK);
  note.rect = RectTransform::Stretch(60, 170, 60, 150);
  Button& back =
      AddButton(panel, inRun ? "LABEL_GAME_MENU" : "BACK", true, ButtonKindOf(ctx.game.Content(), "screen"));
  back.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 50}, {420, 96});
  // Passing true acts as a cancel press, so the button too does nothing while a popup is open.
  back.AddListener([this] { Update(true); });
}

void PlaceholderScreen::Update(bool cancelPressed) {
  if (!cancelPressed || !manager || manager->activePopupsNum != 0) return;
  if (inRun) {
    if (ctx.gameMenu) ctx.gameMenu->Show(true);
  } else {
    manager->SetScreen(ScreenType::MainMenu, false);
  }
}

}  // namespace cryptmoor
