/*
 * Draws the game's open modal dialogs as widget trees. Sync compares the dialog list with its
 * views by address, detaches the views of dialogs that are gone, has Build make the missing ones,
 * then copies fade and button state across. Texts and layout are fixed when a view is built;
 * Relayout makes the next Sync rebuild them. Numbered buttons answer through the action queue,
 * while the close button calls its dialog directly.
 */
#include "ui/screens/DialogLayer.h"

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "core/actions/PlayerAction.h"
#include "core/content/ContentSet.h"
#include "core/game/Game.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "ui/ModalDialog.h"
#include "ui/models/LargeCardModel.h"
#include "ui/screens/LargeCardView.h"
#include "ui/screens/Theme.h"

#include <algorithm>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

// One card alone (a card's info) is shown large; a loot's row of up to four is compact.
Vec2 CardSize(const ModalDialog& dialog, bool portrait) {
  if (dialog.displayedContent.size() <= 1) return portrait ? Vec2{520, 700} : Vec2{440, 600};
  return portrait ? Vec2{420, 580} : Vec2{320, 480};
}

}  // namespace

// Computes all sizes first and adds the widgets second, because the panel is created with its
// final size. `top` then steps down through the same heights that were summed, so a new block has
// to be added in both places.
DialogLayer::View DialogLayer::Build(const ModalDialog& dialog, bool portrait) {
  View view;
  view.dialog = &dialog;
  Widget& root = layer.Add<Widget>("ModalDialog");
  root.rect = RectTransform::Stretch();
  // Sync writes the fade through this group, so it must exist before the view is returned.
  root.group = CanvasGroup{};
  view.root = &root;
  AddBlocker(root, 0.5f);
  int shownButtons = 0;
  for (const auto& b : dialog.Buttons()) shownButtons += b.visible ? 1 : 0;
  // Every button gets the room the button table promises its label; four to a row in landscape when the
  // canvas is wide enough, two in portrait.
  const ButtonKind kind = ButtonKindOf(game.Content(), "dialog");
  // Before the layer has been laid out its width is 0, and 1920 stands in.
  const float canvasWidth = layer.WorldRect().w > 0 ? layer.WorldRect().w : 1920.0f;
  // Adding one gap of 20 to the room lets n buttons with n - 1 gaps be found by plain division.
  // With a width of 400 on a 1920 canvas, 1820 / 420 gives 4.
  const int fitting = std::max(1, static_cast<int>((canvasWidth - 80 - 40 + 20) / (kind.Width() + 20)));
  // At least one column remains even when no button is visible, which keeps the sizes below valid.
  const int columns = std::max(1, std::min({portrait ? 2 : 4, shownButtons, fitting}));
  // Rounds up: three buttons in two columns give (3 + 2 - 1) / 2 = 2 rows.
  const int rows = (shownButtons + columns - 1) / std::max(1, columns);
  const float gridWidth = kind.Width() * static_cast<float>(columns) + 20 * static_cast<float>(columns - 1);
  // 108 is the cell height of 92 plus the row gap of 16 set on the grid below.
  const float buttonsHeight = static_cast<float>(rows) * 108;
  // What the dialog is about, top to bottom: its picture (the gold found), the text, the cards.
  const Vec2 cardSize = CardSize(dialog, portrait);
  // The lower bound of 1 keeps the division for the rows valid when the dialog lists no cards.
  const int cardColumns = std::max(1, std::min(static_cast<int>(dialog.displayedContent.size()), portrait ? 2 : 4));
  const int cardRows = dialog.contentHolderShown
                           ? (static_cast<int>(dialog.displayedContent.size()) + cardColumns - 1) / cardColumns
                           : 0;
  const float cardsWidth = cardSize.x * static_cast<float>(cardColumns) + 20 * static_cast<float>(cardColumns - 1);
  // The extra 30 is margin: the card grid starts 10 lower and is 30 shorter than this, which
  // leaves 20 beneath it.
  const float cardsHeight =
      cardRows > 0 ? cardSize.y * static_cast<float>(cardRows) + 20 * static_cast<float>(cardRows - 1) + 30 : 0;
  const float pictureHeight = dialog.questionPictureShown ? 170 : 0;
  const bool alone = !dialog.questionPictureShown && !dialog.contentHolderShown;
  const float questionHeight = dialog.questionHolderShown ? (alone ? 240 : 130) : 0;
  const float width = std::max({portrait ? 960.0f : 900.0f, gridWidth + 80, cardsWidth + 80});
  // 120 is the title's share, the same value `top` starts from. Of the 60 at the foot, 40 lies
  // under the buttons.
  const float height = 120 + pictureHeight + questionHeight + cardsHeight + buttonsHeight + 60;
  Image& panel = AddSolidPanel(root, RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height}));
  Text& title = AddText(panel, dialog.title, 48, GOLD, FontFace::Title);
  title.textKey = "TITLE_MODAL_DIALOG";
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -26}, {width - 200, 80});
  float top = 120;
  if (dialog.questionPictureShown) {
    Widget& holder = panel.Add<Widget>("DialogPicture");
    holder.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -top}, {160, 160});
    AddImage(holder, "ui/glow", platform::Color{1, 0.85f, 0.5f, 0.55f}, ImageType::Simple).raycastTarget = false;
    Image& picture = AddImage(holder, dialog.questionSprite, platform::Color::White(), ImageType::Simple);
    picture.name = dialog.questionSprite;
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    picture.rect = RectTransform::Stretch(14, 14, 14, 14);
    top += pictureHeight;
  }
  if (dialog.questionHolderShown) {
    Text& question = AddText(panel, dialog.questionText, portrait ? 36 : 32, INK);
    question.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -top}, {width - 120, questionHeight});
    question.autoSize = true;
    question.minFontSize = 16;
    question.maxFontSize = portrait ? 36 : 32;
    top += questionHeight;
  }
  if (cardRows > 0) {
    auto& cards = panel.Add<GridLayoutGroup>("DialogCards");
    cards.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -top - 10}, {cardsWidth, cardsHeight - 30});
    cards.constraint = GridConstraint::FixedColumnCount;
    cards.constraintCount = cardColumns;
    cards.cellSize = cardSize;
    cards.spacing = {20, 20};
    cards.childAlignment = ChildAlignment::MiddleCenter;
    for (const std::string& object : dialog.displayedContent) {
      // The game names a dialog's cards "card:<id>" or by the bare id; a name that is no card is left out.
      const std::string prefix = "card:";
      const CardInfo* info =
          game.Content().FindCard(object.rfind(prefix, 0) == 0 ? object.substr(prefix.size()) : object);
      if (!info) continue;
      LargeCardView view(cards.Add<Widget>(object), dialog.displayedContent.size() > 1);
      view.Sync(LargeCardModel::Of(Card(*info, 1.0f)));
    }
  }
  auto& grid = panel.Add<GridLayoutGroup>("Buttons");
  grid.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 40}, {gridWidth, buttonsHeight});
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = columns;
  grid.cellSize = {kind.Width(), 92};
  grid.spacing = {20, 16};
  grid.childAlignment = ChildAlignment::MiddleCenter;
  for (size_t i = 0; i < dialog.Buttons().size(); ++i) {
    const auto& state = dialog.Buttons()[i];
    if (!state.visible) continue;
    Button& b = AddTextButton(grid, "DialogButton" + std::to_string(i), state.title, i == 0, kind);
    // The dialog's own index is sent, not the place on screen: with button 1 hidden, the button
    // after it still sends 2.
    const int index = static_cast<int>(i);
    b.AddListener([this, index] { game.actions.Enqueue(ActionNames::PRESS_DIALOG_BUTTON, {index}); });
    b.SetInteractable(state.interactable);
    view.buttons[i] = &b;
  }
  if (dialog.cancelInteractable) {
    Button& close = AddIconButton(panel, "ui/close", "CLOSE", "Escape");
    close.rect = RectTransform::At({1, 1}, {1, 1}, {-18, -18}, {80, 80});
    ModalDialog* target = const_cast<ModalDialog*>(&dialog);
    // The dialog may be gone by the time of the click, so the pointer is only compared with the
    // open dialogs, and the call goes through the matching entry.
    close.AddListener([this, target] {
      for (const auto& d : game.ui.Dialogs())
        if (d.get() == target) target->PressCancel();
    });
    view.cancel = &close;
  }
  return view;
}

bool DialogLayer::Sync(bool portrait) {
  bool changed = false;
  const auto& dialogs = game.ui.Dialogs();
  // Views of dialogs that went away (or all of them, for a new layout) go first.
  for (auto it = views.begin(); it != views.end();) {
    // A dialog that is merely inactive keeps its view; being active matters only for getting one.
    const bool alive = std::any_of(dialogs.begin(), dialogs.end(),
                                   [&](const auto& d) { return d.get() == it->dialog && !d->Destroyed(); });
    if (alive && !relayout) {
      ++it;
      continue;
    }
    // The view holds plain pointers, so erasing it alone would leave its widgets in the layer.
    it->root->Detach();
    it = views.erase(it);
    changed = true;
  }
  // Cleared after the sweep, so one request rebuilds each view once.
  relayout = false;
  for (const auto& dialog : dialogs) {
    if (dialog->Destroyed() || !dialog->IsActive()) continue;
    const bool viewed =
        std::any_of(views.begin(), views.end(), [&](const View& v) { return v.dialog == dialog.get(); });
    if (!viewed) {
      views.push_back(Build(*dialog, portrait));
      changed = true;
    }
  }
  for (View& view : views) {
    // The loop also covers views built just now, so a dialog that is still fading in starts at its
    // own alpha.
    const float alpha = view.dialog->canvasGroup.alpha;
    if (view.root->group->alpha != alpha) {
      view.root->group->alpha = alpha;
      changed = true;
    }
    for (size_t i = 0; i < view.buttons.size(); ++i) {
      Button* b = view.buttons[i];
      const bool live = view.dialog->Buttons()[i].interactable;
      // A null slot is a button that was hidden when the view was built; it gets no widget before
      // the view is rebuilt.
      if (b && b->interactable != live) {
        b->SetInteractable(live);
        changed = true;
      }
    }
  }
  if (changed) layer.MarkDirty();
  return changed;
}

}  // namespace cryptmoor
