#include "ui/screens/DialogLayer.h"

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/Spawner.h"
#include "core/actions/PlayerAction.h"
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

// The cards a dialog is about (a card's info, a loot, a room card offered), by the names the game gave
// them ("card:<id>" or the bare id); a name that is no card is left out.
std::vector<LargeCardModel> ContentCards(const ModalDialog& dialog) {
  std::vector<LargeCardModel> cards;
  const Spawner* spawner = Spawner::Instance();
  if (!spawner) return cards;
  for (const std::string& name : dialog.displayedContent) {
    const std::string id = name.rfind("card:", 0) == 0 ? name.substr(5) : name;
    if (const CardInfo* info = spawner->GetCardInfo(id)) cards.push_back(LargeCardModel::Of(Card(*info, 1.0f)));
  }
  return cards;
}

}  // namespace

DialogLayer::View DialogLayer::Build(const ModalDialog& dialog, bool portrait) {
  View view;
  view.dialog = &dialog;
  Widget& root = layer.Add<Widget>("ModalDialog");
  root.rect = RectTransform::Stretch();
  root.group = CanvasGroup{};
  view.root = &root;
  AddBlocker(root, 0.5f);
  int shownButtons = 0;
  for (const auto& b : dialog.Buttons()) shownButtons += b.visible ? 1 : 0;
  // Every button gets the room the button table promises its label; four to a row in landscape when the
  // canvas is wide enough, two in portrait.
  const ButtonKind kind = ButtonKindOf(game.Content(), "dialog");
  const float canvasWidth = layer.WorldRect().w > 0 ? layer.WorldRect().w : 1920.0f;
  const int fitting = std::max(1, static_cast<int>((canvasWidth - 80 - 40 + 20) / (kind.Width() + 20)));
  const int columns = std::max(1, std::min({portrait ? 2 : 4, shownButtons, fitting}));
  const int rows = (shownButtons + columns - 1) / std::max(1, columns);
  const float gridWidth = kind.Width() * static_cast<float>(columns) + 20 * static_cast<float>(columns - 1);
  const std::vector<LargeCardModel> cards = ContentCards(dialog);
  constexpr float CARD_WIDTH = 300, CARD_HEIGHT = 430, CARD_GAP = 24;
  const float cardsWidth =
      static_cast<float>(cards.size()) * (CARD_WIDTH + CARD_GAP) - (cards.empty() ? 0 : CARD_GAP);
  const float width = std::min(std::max({portrait ? 960.0f : 900.0f, gridWidth + 80, cardsWidth + 120}),
                               std::max(canvasWidth - 40, gridWidth + 80));
  const float buttonsHeight = static_cast<float>(rows) * 108;
  const float contentHeight = cards.empty() ? 0 : CARD_HEIGHT + 30;
  const float questionHeight = dialog.questionHolderShown || cards.empty() ? 260 : 0;
  Image& panel = AddPanel(root);
  panel.rect = RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 {width, 160 + questionHeight + contentHeight + buttonsHeight});
  if (!cards.empty()) {
    // The cards in a row over the buttons, narrower when many share the panel.
    auto& row = panel.Add<BoxLayoutGroup>("Content", false);
    row.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, buttonsHeight + 60}, {width - 80, CARD_HEIGHT});
    row.spacing = CARD_GAP;
    row.childAlignment = ChildAlignment::MiddleCenter;
    const float each = std::min(CARD_WIDTH, (width - 80 - CARD_GAP * static_cast<float>(cards.size() - 1)) /
                                                static_cast<float>(cards.size()));
    for (const LargeCardModel& card : cards) {
      Widget& place = row.Add<Widget>("Card:" + card.cardId);
      place.layout.preferredWidth = each;
      place.layout.preferredHeight = CARD_HEIGHT;
      // The view only fills the widgets it builds; the tree keeps them.
      LargeCardView(place, true).Sync(card);
    }
  }
  Text& title = AddText(panel, dialog.title, 48, GOLD, FontFace::Title);
  title.textKey = "TITLE_MODAL_DIALOG";
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -26}, {width - 200, 80});
  if (dialog.questionHolderShown) {
    Text& question = AddText(panel, dialog.questionText, portrait ? 36 : 32, INK);
    question.rect = RectTransform::Stretch(60, buttonsHeight + 60 + contentHeight, 60, 120);
    question.autoSize = true;
    question.minFontSize = 16;
    question.maxFontSize = portrait ? 36 : 32;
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
    const int index = static_cast<int>(i);
    b.AddListener([this, index] { game.actions.Enqueue(ActionNames::PRESS_DIALOG_BUTTON, {index}); });
    b.SetInteractable(state.interactable);
    view.buttons[i] = &b;
  }
  if (dialog.cancelInteractable) {
    Button& close = AddIconButton(panel, "ui/close", "CLOSE", "Escape");
    close.rect = RectTransform::At({1, 1}, {1, 1}, {-18, -18}, {80, 80});
    ModalDialog* target = const_cast<ModalDialog*>(&dialog);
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
    const bool alive = std::any_of(dialogs.begin(), dialogs.end(),
                                   [&](const auto& d) { return d.get() == it->dialog && !d->Destroyed(); });
    if (alive && !relayout) {
      ++it;
      continue;
    }
    it->root->Detach();
    it = views.erase(it);
    changed = true;
  }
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
    const float alpha = view.dialog->canvasGroup.alpha;
    if (view.root->group->alpha != alpha) {
      view.root->group->alpha = alpha;
      changed = true;
    }
    for (size_t i = 0; i < view.buttons.size(); ++i) {
      Button* b = view.buttons[i];
      const bool live = view.dialog->Buttons()[i].interactable;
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
