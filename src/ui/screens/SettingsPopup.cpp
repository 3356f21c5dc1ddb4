/*
 * Builds a small centred options panel with a title, a notice and a back button that hides the
 * popup, and sets how long it takes to show and hide.
 */
#include "ui/screens/SettingsPopup.h"

#include "core/game/Game.h"

#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

SettingsPopup::SettingsPopup(ViewContext& context) : PopupView(context, "SettingsPopup") {
  showTime = 0.25f;
  hideTime = 0.2f;
}

void SettingsPopup::Build(Widget& root, bool portrait) {
  AddBlocker(root, 0.45f);
  Image& panel = AddPanel(root);
  panel.rect = RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, portrait ? Vec2{900, 620} : Vec2{900, 520});
  Text& title = AddTerm(panel, "OPTIONS", 60, GOLD, FontFace::Title);
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -30}, {700, 100});
  Text& note = AddTerm(panel, "COMING_SOON", 34, INK);
  // The margins keep the note clear of its neighbours: the button reaches 44 + 96 = 140 above the
  // bottom edge, the title 30 + 100 = 130 below the top.
  note.rect = RectTransform::Stretch(60, 170, 60, 140);
  Button& close = AddButton(panel, "BACK", true, ButtonKindOf(ctx.game.Content(), "screen"));
  close.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 44}, {420, 96});
  close.AddListener([this] { Hide(true); });
}

}  // namespace cryptmoor
