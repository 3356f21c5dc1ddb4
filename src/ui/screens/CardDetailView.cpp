/*
 * Builds the card area and its buttons once, then lets `Sync` bring them in line with the model. A
 * value is written only when it differs from what the widget holds, and the gathered result
 * decides whether the root is marked dirty. Presses travel the other way, through `onPress`, as a
 * bare index, so buttons and model must keep the same order.
 */
#include "ui/screens/CardDetailView.h"

#include "platform/SetIfChanged.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "ui/models/CardPanelModel.h"
#include "ui/screens/LargeCardView.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {
constexpr float BUTTON_HEIGHT = 84;
constexpr float BUTTON_SPACING = 14;
}  // namespace

CardDetailView::CardDetailView(Widget& parent, const ContentSet& content, bool stacked) {
  root = &parent.Add<Widget>("CardDetail");
  root->rect = RectTransform::Stretch();
  const ButtonKind kind = ButtonKindOf(content, "cardAction");
  // Stacked, this is the height of three buttons with two gaps, 3 * 84 + 2 * 14 = 280; otherwise
  // it is the width of one button. The card area stays a further 24 clear of it.
  const float buttonsRoom = stacked ? 3 * BUTTON_HEIGHT + 2 * BUTTON_SPACING : kind.Width();
  Widget& cardArea = root->Add<Widget>("Card");
  cardHolder = &cardArea;
  isStacked = stacked;
  cardArea.rect =
      stacked ? RectTransform::Stretch(0, buttonsRoom + 24, 0, 0) : RectTransform::Stretch(0, 0, buttonsRoom + 24, 0);
  card = std::make_unique<LargeCardView>(cardArea);
  noSelection = &AddText(cardArea, "", 30, MUTED);
  noSelection->rect = RectTransform::Stretch(30, 30, 30, 30);

  auto& column = root->Add<BoxLayoutGroup>("Actions", true);
  column.spacing = BUTTON_SPACING;
  column.childForceExpandWidth = true;
  column.childAlignment = stacked ? ChildAlignment::LowerCenter : ChildAlignment::MiddleCenter;
  if (stacked) {
    // The shown buttons stack from the bottom: two in the inventory, three at most at the end of a floor.
    column.rect = BottomBand(0, 0, 0, buttonsRoom);
  } else {
    column.rect.anchorMin = {1, 0};
    column.rect.anchorMax = {1, 1};
    column.rect.pivot = {1, 0.5f};
    column.rect.SetOffsets({-buttonsRoom, 0}, {0, 0});
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    Button& b = AddTextButton(column, "CardAction" + std::to_string(i), "", i == 1, kind);
    b.layout.preferredHeight = BUTTON_HEIGHT;
    b.active = false;
    // `onPress` is looked up at the moment of the press, so the screen may set it after
    // construction; while it is empty, a press does nothing.
    b.AddListener([this, i] {
      if (onPress) onPress(i);
    });
    // `Sync` writes captions through `labels` without a null check, so each button needs a Text
    // among its direct children.
    for (auto& child : b.Children())
      if (auto* text = dynamic_cast<Text*>(child.get())) labels[i] = text;
    buttons[i] = &b;
  }
}

// Defined here because the header only declares `LargeCardView`, and `unique_ptr` needs the full
// type to delete it.
CardDetailView::~CardDetailView() = default;

bool CardDetailView::Sync(const CardPanelModel& panel) {
  bool changed = card->Sync(panel.LargeCard());
  changed |= SetIfChanged(noSelection->active, panel.NoSelectionShown());
  if (noSelection->GetText() != panel.NoSelectionText()) {
    noSelection->SetText(panel.NoSelectionText());
    changed = true;
  }
  size_t shown = 0;
  for (size_t i = 0; i < buttons.size(); ++i) shown += panel.Button(i).shown ? 1 : 0;
  // Two shown buttons take 2 * (84 + 14) + 10 = 206; three take 304, the room the constructor
  // reserved. With none shown the card gets the full height.
  if (isStacked) {
    // The card takes what the shown buttons leave of the column.
    const float room = shown == 0 ? 0 : static_cast<float>(shown) * (BUTTON_HEIGHT + BUTTON_SPACING) + 10;
    if (cardHolder->rect.OffsetMin().y != room) {
      cardHolder->rect.SetOffsets({0, room}, cardHolder->rect.OffsetMax());
      cardHolder->MarkDirty();
      changed = true;
    }
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    const ActionButton& model = panel.Button(i);
    Button& b = *buttons[i];
    changed |= SetIfChanged(b.active, model.shown);
    // A hidden button keeps its old caption and state; they are caught up in the same pass that
    // shows it again.
    if (!model.shown) continue;
    if (b.textKey != model.key) {
      b.textKey = model.key;
      labels[i]->textKey = model.key;
      changed = true;
    }
    if (labels[i]->GetText() != model.text) {
      labels[i]->SetText(model.text);
      changed = true;
    }
    changed |= SetIfChanged(labels[i]->style.color, INK.WithAlpha(model.textAlpha));
    if (b.interactable != model.pressable) {
      b.SetInteractable(model.pressable);
      changed = true;
    }
  }
  if (changed) root->MarkDirty();
  return changed;
}

}  // namespace cryptmoor
