/*
 * Covers the screen with one button and sends both its click and the keys polled in Update to
 * OnProceed, which queues a dismissal instead of changing the game directly. The `proceeded` flag
 * bridges the ticks until that action applies. Refresh clears it once the manager reports no slide
 * shown, so the same screen object can serve a later slide.
 */
#include "ui/screens/SlideScreen.h"

#include "core/actions/PlayerAction.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "input/KeyBindings.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

SlideScreen::SlideScreen(ViewContext& context) : ScreenView(context, ScreenType::TextSlide) {
  showTime = 1.0f;
  showDelay = 0.2f;
  hideTime = 0.7f;
  hotkeys = {"Submit", "Skip turn"};
}

void SlideScreen::Build(Widget& root, bool portrait) {
  Button& anywhere = root.Add<Button>("Slide");
  anywhere.rect = RectTransform::Stretch();
  Image& black = AddImage(anywhere, "", platform::Color::Rgb8(8, 6, 6), ImageType::Simple);
  black.raycastTarget = true;
  anywhere.targetGraphic = nullptr;
  anywhere.AddListener([this] { OnProceed(); });
  line = &AddTerm(anywhere, "SLIDE_WAKE_UP", portrait ? 52 : 48, INK, FontFace::Title);
  line->rect = portrait ? RectTransform::Stretch(90, 200, 90, 200) : RectTransform::Stretch(260, 120, 260, 120);
  line->autoSize = true;
  line->maxFontSize = portrait ? 52 : 48;
  Text& hint = AddTerm(anywhere, "CLICK_TO_CONTINUE", 28, MUTED);
  hint.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 60}, {1000, 50});
}

void SlideScreen::Refresh() {
  // A new slide can go on again.
  if (!ctx.game.Manager().IsSlideShown()) proceeded = false;
}

// Keys are ignored while a popup is open, so a cancel press meant for the popup does not also
// dismiss the slide behind it.
void SlideScreen::Update(bool cancelPressed) {
  if (manager && manager->activePopupsNum != 0) return;
  if (cancelPressed || ctx.input.WasPressed("Submit") || ctx.input.WasPressed("Skip turn")) OnProceed();
}

void SlideScreen::OnProceed() {
  // One press goes on once, however many of its ticks pass before the action applies.
  if (proceeded || !ctx.game.Manager().IsSlideShown()) return;
  proceeded = true;
  ctx.game.actions.Enqueue(ActionNames::DISMISS_SLIDE);
}

}  // namespace cryptmoor
