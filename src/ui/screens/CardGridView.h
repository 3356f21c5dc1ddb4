#pragma once
// One card grid drawn from its model (`CardGridModel`): small card tiles in rows, or for the shop in one
// column with title, quantity and price; each tile with its picture, the stack's quantity, the wear of
// durable equipment, the over-limit background of a full limited grid, the selection outline and the dimmed
// look of a grid that takes no taps; the empty note; and, wherever the screen put them, the grid's money and
// capacity lines. Tiles are pooled and touched only where the model changed, so a grid showing the same
// cards costs a few comparisons a tick. A tap reports the tile's index: the screen hands it to its panel
// model, which selects the tile or queues the card's action.
//
// Every tile explains itself on hover (the card's name and what it does) and is named after its card
// ("Card:healingpoison", an empty slot "Slot:Weapon"), so a script finds it as a player does.
#include "platform/draw/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cryptmoor {

struct CardGridModel;
struct CardTile;
namespace platform {
class GridLayoutGroup;
class ScrollView;
class Text;
class Widget;
}  // namespace platform

struct CardGridLook {
  // The grid layout: columns and the tile's size (reference canvas units).
  int columns = 6;
  platform::Vec2 cell{150, 150};
  float spacing = 12;
  // The column layout (the shop): one row per tile, this high.
  bool column = false;
  float rowHeight = 100;
  // A grid taller than its place scrolls (with the wheel, a drag or its bar).
  bool scrolls = true;
};

class CardGridView {
 public:
  // Builds the grid stretched over `parent`.
  CardGridView(platform::Widget& parent, const std::string& name, CardGridLook look);
  ~CardGridView();
  CardGridView(const CardGridView&) = delete;
  CardGridView& operator=(const CardGridView&) = delete;

  // A tap on tile `index` of the model last drawn.
  std::function<void(size_t index)> onTap;
  // Texts the screen placed for the grid's money ("25 ₴") and capacity ("Capacity: 3 / 5") lines.
  platform::Text* moneyText = nullptr;
  platform::Text* itemsText = nullptr;

  // Draws the model; true when anything drawn changed.
  bool Sync(const CardGridModel& grid);
  platform::Widget& Root() { return *root; }
  size_t TilesShown() const { return shownTiles; }

 private:
  class TileView;
  TileView& Tile(size_t index);
  float ContentHeight(size_t tiles) const;

  CardGridLook look;
  platform::Widget* root = nullptr;
  platform::ScrollView* scroll = nullptr;
  platform::Widget* holder = nullptr;
  platform::Text* emptyNote = nullptr;
  std::vector<std::unique_ptr<TileView>> tiles;
  size_t shownTiles = 0;
};

}  // namespace cryptmoor
