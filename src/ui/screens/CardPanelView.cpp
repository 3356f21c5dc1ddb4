/*
 * Connects a card panel model to its widgets: clicks go into the model, and Sync draws the model's
 * state back out. Refresh rereads the game first, while Tap and Press redraw the model as it
 * stands. The count of applied actions decides whether a tick needs a refresh.
 */
#include "ui/screens/CardPanelView.h"

#include "core/game/Game.h"
#include "ui/models/CardPanelModel.h"
#include "ui/screens/CardDetailView.h"

namespace cryptmoor {

CardPanelView::CardPanelView(Game& gameIn, CardPanelModel& modelIn) : game(gameIn), model(modelIn) {}

CardPanelView::~CardPanelView() = default;

CardGridView& CardPanelView::AddGrid(size_t index, platform::Widget& parent, const std::string& name,
                                     CardGridLook look) {
  auto view = std::make_unique<CardGridView>(parent, name, look);
  // The callback carries the model's grid index, not the position in `grids`, so grids can be
  // added in any order.
  view->onTap = [this, index](size_t tile) { Tap(index, tile); };
  CardGridView& raw = *view;
  grids.emplace_back(index, std::move(view));
  return raw;
}

CardDetailView& CardPanelView::SetDetail(platform::Widget& parent, bool stacked) {
  detail = std::make_unique<CardDetailView>(parent, game.Content(), stacked);
  detail->onPress = [this](size_t button) { Press(button); };
  return *detail;
}

void CardPanelView::Clear() {
  grids.clear();
  detail.reset();
}

CardGridView* CardPanelView::Grid(size_t index) {
  for (auto& [i, view] : grids)
    if (i == index) return view.get();
  return nullptr;
}

bool CardPanelView::Refresh() {
  model.Refresh(game);
  refreshedAt = game.actions.AppliedCount();
  return Sync();
}

bool CardPanelView::RefreshIfChanged() {
  // The stored count starts at UINT64_MAX, so the first check refreshes.
  if (refreshedAt == game.actions.AppliedCount()) return false;
  return Refresh();
}

bool CardPanelView::Sync() {
  bool changed = false;
  for (auto& [index, view] : grids)
    if (index < model.Grids().size()) changed |= view->Sync(model.Grid(index));
  // `|=` does not short-circuit, so the detail is drawn even when a grid already changed.
  if (detail) changed |= detail->Sync(model);
  return changed;
}

void CardPanelView::Tap(size_t grid, size_t tile) {
  if (model.Tap(grid, tile, game)) Sync();
}

void CardPanelView::Press(size_t button) {
  // The model queues the action; the tick that applies it brings the refresh.
  if (model.Press(button, game)) Sync();
}

}  // namespace cryptmoor
