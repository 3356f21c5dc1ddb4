/*
 * Draws rows of small card buttons over the map's rooms from a model, and reports a press by bar
 * and tile number. The outer Sync adds pooled bars until there are enough, hands the nth model bar
 * to the nth pooled one and hides the surplus. A bar's Sync derives sizes from its room's
 * rectangle on the map and stores values through SetIfChanged, so its result says whether
 * something must be drawn again. Bars are not removed while the view lives, so the index a button
 * reports stays right.
 */
#include "ui/screens/RoomActionBarView.h"

#include "platform/SetIfChanged.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/models/RoomActionsBarModel.h"
#include "ui/screens/MapPlacement.h"
#include "ui/screens/Theme.h"

#include <algorithm>
#include <array>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

// The card, what it does, and what a click on the tile does here.
TooltipText Explain(const RoomBarTile& tile, bool hiddenRoom) {
  return {Tr(tile.card.titleKey),
          Tr(tile.card.descriptionKey) + "\n" + Tr(hiddenRoom ? "ROOM_BAR_REVEAL_HINT" : "ROOM_BAR_USE_HINT"),
          {}};
}

// Two separate statements, since joining them with `||` would skip storing the size once the
// position had changed.
bool SetRect(RectTransform& rect, Vec2 position, Vec2 size) {
  bool changed = SetIfChanged(rect.anchoredPosition, position);
  changed |= SetIfChanged(rect.sizeDelta, size);
  return changed;
}

}  // namespace

class RoomActionBarView::BarView {
 public:
  struct Tile {
    Button* button = nullptr;
    Image* picture = nullptr;
    Image* tag = nullptr;
    Text* quantity = nullptr;
    // Made by Explain when the card or the room's hidden state changes; a hover just copies it.
    TooltipText tip;
    std::string card;
  };

  BarView(Widget& layer, size_t index, RoomActionBarView& owner) : index(index) {
    root = &layer.Add<Widget>("RoomBar");
    root->rect = RectTransform::At({0, 0}, {0, 0}, {0, 0}, {0, 0});
    for (size_t i = 0; i < tiles.size(); ++i) {
      Tile& t = tiles[i];
      t.button = &root->Add<Button>("BarCard");
      t.button->rect = RectTransform::At({0, 0}, {0, 0}, {0, 0}, {0, 0});
      Image& face = AddImage(*t.button, "ui/slot");
      face.raycastTarget = true;
      t.button->targetGraphic = &face;
      t.picture = &AddImage(*t.button, "", platform::Color::White(), ImageType::Simple);
      t.picture->rect = RectTransform::Stretch(6, 6, 6, 6);
      t.picture->preserveAspect = true;
      t.picture->raycastTarget = false;
      t.tag = &AddImage(*t.button, "ui/circle", platform::Color{0.05f, 0.04f, 0.035f, 0.9f}, ImageType::Simple);
      t.tag->rect = RectTransform::At({1, 1}, {0.5f, 0.5f}, {-4, -4}, {30, 30});
      t.tag->raycastTarget = false;
      t.quantity = &AddText(*t.tag, "", 18, INK);
      t.quantity->style.bold = true;
      t.quantity->raycastTarget = false;
      // Capturing the tile by reference holds because the array sits inside a BarView owned
      // through unique_ptr: when the vector of bars grows, the pointers move and the tiles stay
      // put.
      t.button->tooltip = [&t] { return t.tip; };
      t.button->AddListener([this, i, &owner] {
        if (owner.onPress) owner.onPress(this->index, i);
      });
      t.button->Refresh();
    }
  }

  bool Sync(const RoomBar& bar, const MapPlacement& map) {
    bool changed = SetIfChanged(root->active, true);
    const Rect room = map.CellRect(bar.cell);
    const size_t count = std::min(bar.tiles.size(), tiles.size());
    // A room 400 wide gives tiles of 80 and gaps of 9.6, so three tiles span 259.2 and start 70.4
    // from the room's left edge. A room 200 wide would give 40, which is raised to 52.
    const float size = std::clamp(room.w * 0.2f, MIN_TILE, MAX_TILE);
    const float gap = size * 0.12f;
    // The test for zero matters because `count - 1` is unsigned and would wrap to a huge number
    // for a bar without tiles.
    const float width = static_cast<float>(count) * size + static_cast<float>(count > 0 ? count - 1 : 0) * gap;
    const bool hidden = bar.roomType == RoomType::Unknown;
    // Over a hidden room the row stands in its middle; in the hero's room under the ceiling, clear of the
    // hero, of what stands on the floor and of a passage's picture up through the ceiling.
    const float y = hidden ? room.y + (room.h - size) * 0.5f : room.y + room.h * 0.8f - size;
    changed |= SetRect(root->rect, {room.x + (room.w - width) * 0.5f, y}, {width, size});
    for (size_t i = 0; i < tiles.size(); ++i) {
      Tile& t = tiles[i];
      if (i >= count) {
        changed |= SetIfChanged(t.button->active, false);
        continue;
      }
      const RoomBarTile& tile = bar.tiles[i];
      changed |= SetIfChanged(t.button->active, true);
      changed |= SetRect(t.button->rect, {static_cast<float>(i) * (size + gap), 0}, {size, size});
      // The tooltip's hint depends on the hidden state as well as the card, so a change in either
      // makes it again.
      if (t.card != tile.card.cardId || hidden != shownHidden) {
        t.card = tile.card.cardId;
        t.button->name = "BarCard:" + t.card;
        t.tip = Explain(tile, hidden);
        changed = true;
      }
      changed |= SetIfChanged(t.picture->spriteId, tile.card.picture);
      const bool stack = tile.card.quantity > 1;
      changed |= SetIfChanged(t.tag->active, stack);
      if (stack && t.quantity->GetText() != std::to_string(tile.card.quantity)) {
        t.quantity->SetText(std::to_string(tile.card.quantity));
        changed = true;
      }
      const float tagSize = size * 0.36f;
      changed |= SetIfChanged(t.tag->rect.sizeDelta, Vec2{tagSize, tagSize});
      // A tile of 80 has a tag of 28.8 and a font of about 17.3; the smallest tile, 52, would come
      // to 11.2 and is held at 12.
      const float font = std::max(12.0f, tagSize * 0.6f);
      changed |= SetIfChanged(t.quantity->fontSize, font);
    }
    // Stored after the loop, so that the tiles are compared with the previous state; set earlier,
    // it would leave the old hints standing.
    shownHidden = hidden;
    if (changed) root->MarkDirty();
    return changed;
  }

  bool Hide() {
    if (!SetIfChanged(root->active, false)) return false;
    root->MarkDirty();
    return true;
  }

 private:
  size_t index;
  Widget* root = nullptr;
  std::array<Tile, RoomActionsBarModel::MAX_TILES> tiles;
  bool shownHidden = false;
};

RoomActionBarView::RoomActionBarView(Widget& layerIn) : layer(layerIn) {}
RoomActionBarView::~RoomActionBarView() = default;

bool RoomActionBarView::Sync(const RoomActionsBarModel& model, const MapPlacement& map) {
  bool changed = false;
  const auto& shownBars = model.Bars();
  while (bars.size() < shownBars.size()) bars.push_back(std::make_unique<BarView>(layer, bars.size(), *this));
  for (size_t i = 0; i < bars.size(); ++i) {
    changed |= i < shownBars.size() ? bars[i]->Sync(shownBars[i], map) : bars[i]->Hide();
  }
  shown = shownBars.size();
  return changed;
}

}  // namespace cryptmoor
