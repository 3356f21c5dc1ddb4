/*
 * Builds the game menu with its resume, options and quit buttons. Build keeps a pointer to the
 * quit button's label, UpdateData words it for the kind of run, and a click queues an action
 * instead of ending the run on the spot.
 */
#include "ui/screens/GameMenuPopup.h"

#include "core/actions/PlayerAction.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "ui/screens/SettingsPopup.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

GameMenuPopup::GameMenuPopup(ViewContext& context) : PopupView(context, "GameMenuPopup") {
  showTime = 0.25f;
  hideTime = 0.2f;
  dimSound = true;
}

// Runs again when the orientation changes, with larger sizes for portrait.
void GameMenuPopup::Build(Widget& root, bool portrait) {
  Image& dim = AddBlocker(root);
  (void)dim;
  Image& panel = AddPanel(root);
  panel.rect = RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, portrait ? Vec2{860, 820} : Vec2{720, 700});
  Text& title = AddTerm(panel, "LABEL_GAME_MENU", 60, GOLD, FontFace::Title);
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -30}, {600, 100});
  auto& column = panel.Add<BoxLayoutGroup>("Buttons", true);
  column.rect = RectTransform::Stretch(70, 60, 70, 170);
  column.spacing = 24;
  column.childForceExpandWidth = true;
  const float height = portrait ? 120 : 104;
  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "menu");
  Button& resume = AddButton(column, "CONTINUE", true, kind);
  resume.layout.preferredHeight = height;
  resume.AddListener([this] { Hide(true); });
  Button& options = AddButton(column, "OPTIONS", false, kind);
  options.layout.preferredHeight = height;
  options.AddListener([this] {
    // The menu is not hidden here, so the settings open while it is still up.
    if (ctx.settings) ctx.settings->Show(true);
  });
  Button& quit = AddButton(column, "SAVE_AND_QUIT", false, kind);
  quit.layout.preferredHeight = height;
  quit.AddListener([this] { SaveAndQuit(); });
  // Finds the label among the button's children by type, and anew on each Build, so that
  // UpdateData works on the current widgets.
  for (auto& child : quit.Children())
    if (auto* text = dynamic_cast<Text*>(child.get())) quitLabel = text;
}

void GameMenuPopup::UpdateData() {
  // A daily challenge cannot be continued: leaving it is quitting.
  const std::string key = ctx.game.Manager().isDailyChallenge ? "QUIT" : "SAVE_AND_QUIT";
  // The text is set only when the key differs, so repeated updates leave the label untouched.
  if (quitLabel && quitLabel->textKey != key) {
    quitLabel->textKey = key;
    quitLabel->SetText(Tr(key));
    // The button carries the key too and is kept in step with its label.
    if (quitLabel->Parent()) quitLabel->Parent()->textKey = key;
  }
}

// Closes the menu, then leaves the saving to whoever works off the action queue.
void GameMenuPopup::SaveAndQuit() {
  Hide(false);
  ctx.game.actions.Enqueue(ActionNames::SAVE_AND_QUIT);
}

}  // namespace cryptmoor
