#pragma once
// A card panel model drawn: its grids, each where the screen put it, and its action panel. Taps on tiles
// and presses of the action buttons go to the model, which selects or queues the named action; the panel
// refreshes from the game when the screen asks (on show), after each tick that applied a player action,
// and after its own taps. The model belongs to the screen and outlives the views, so a selection survives a
// rebuild for a new orientation or language.
//
// Screens build it in their `Build`: `AddGrid` for each grid index of the model's context (see
// `CardPanelModel::ForContext`) and `SetDetail` for the action panel, then `Refresh` on show and
// `RefreshIfChanged` every tick.
#include "ui/screens/CardGridView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cryptmoor {

class CardDetailView;
class CardPanelModel;
class Game;
namespace platform {
class Widget;
}

class CardPanelView {
 public:
  CardPanelView(Game& game, CardPanelModel& model);
  ~CardPanelView();
  CardPanelView(const CardPanelView&) = delete;
  CardPanelView& operator=(const CardPanelView&) = delete;

  // Draws grid `index` of the model over `parent`.
  CardGridView& AddGrid(size_t index, platform::Widget& parent, const std::string& name, CardGridLook look);
  // The action panel over `parent` (see CardDetailView for `stacked`).
  CardDetailView& SetDetail(platform::Widget& parent, bool stacked);
  // Forgets the views (their widgets went with a rebuilt tree).
  void Clear();

  // Refreshes the model from the game and draws it; true when anything drawn changed.
  bool Refresh();
  // The same, only when a player action was applied since the last refresh.
  bool RefreshIfChanged();
  // Draws the model as it is.
  bool Sync();

  CardPanelModel& Model() { return model; }
  CardGridView* Grid(size_t index);

 private:
  void Tap(size_t grid, size_t tile);
  void Press(size_t button);

  Game& game;
  CardPanelModel& model;
  std::vector<std::pair<size_t, std::unique_ptr<CardGridView>>> grids;
  std::unique_ptr<CardDetailView> detail;
  uint64_t refreshedAt = UINT64_MAX;
};

}  // namespace cryptmoor
