/*
 * Draws the map's markers from a pool of buttons that grows on demand and is reused between syncs.
 * Slot i shows entry i of the mode's marker list, and that same index is what a tap reports, so
 * the two orders must stay equal. Each sync writes only values that differ and marks the layer
 * dirty once if anything did, which keeps an unchanged map from being redrawn. The cancel marker
 * is a single separate button, kept above the pool.
 */
#include "ui/screens/MapMarkersView.h"

#include "cards/RoomCardInfo.h"
#include "core/GameText.h"
#include "core/SpriteKeys.h"
#include "core/TermKeys.h"
#include "core/content/ContentSet.h"
#include "platform/SetIfChanged.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/LevelMapModes.h"
#include "ui/screens/MapPlacement.h"
#include "ui/screens/Theme.h"

#include <algorithm>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

// A lit cover that still lets the room show through, so the player sees what is being dug or revealed.
const platform::Color COVER{GOLD.r, GOLD.g, GOLD.b, 0.16f};
const platform::Color BADGE{0.08f, 0.06f, 0.05f, 0.92f};

std::string CellName(Cell cell) {
  return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

// Writes position and size directly, which works because the widgets passed here are anchored and
// pivoted at {0, 0}, so a rectangle's x and y are its lower left corner. Returns whether either
// value changed.
bool Place(Widget& w, const Rect& r) {
  bool changed = SetIfChanged(w.rect.anchoredPosition, Vec2{r.x, r.y});
  changed |= SetIfChanged(w.rect.sizeDelta, Vec2{r.w, r.h});
  return changed;
}

// Trims the fraction `k` from every side: a width of 100 with k = 0.03 starts 3 further in and is
// 94 wide.
Rect Inset(const Rect& r, float k) {
  return {r.x + r.w * k, r.y + r.h * k, r.w * (1 - 2 * k), r.h * (1 - 2 * k)};
}

// A square of `side` in the middle of `r`.
Rect Middle(const Rect& r, float side) {
  return {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
}

}  // namespace

// One pooled slot. The widgets are created under the layer and only pointed to here. `shownIcon`
// remembers the icon last applied, which can differ from the sprite drawn, as mining uses a sprite
// of its own.
struct MapMarkersView::Marker {
  Button* button = nullptr;
  Image* frame = nullptr;
  Image* badge = nullptr;
  Image* picture = nullptr;
  std::string shownIcon;
  TooltipText tip;
};

MapMarkersView::MapMarkersView(Widget& layerIn, const std::string& cancelKeyHint) : layer(layerIn) {
  cancel = &layer.Add<Button>("CancelMarker");
  cancel->rect = RectTransform::At({0, 0}, {0, 0}, {0, 0}, {0, 0});
  Image& face =
      AddImage(*cancel, std::string(SpriteKeys::CANCEL_MARKER), platform::Color::White(), ImageType::Simple);
  face.preserveAspect = true;
  face.raycastTarget = true;
  cancel->targetGraphic = &face;
  cancel->tooltipKey = "CANCEL";
  // The key hint is copied into the closure because the constructor's argument may be gone by
  // then. The texts are looked up when the tooltip is asked for.
  cancel->tooltip = [cancelKeyHint] {
    return TooltipText{Tr("CANCEL"), Tr("MARKER_CANCEL_DESCRIPTION"), cancelKeyHint};
  };
  cancel->AddListener([this] {
    // Tested at press time, since the owner assigns the callback after construction.
    if (onCancel) onCancel();
  });
  cancel->active = false;
  cancel->Refresh();
}

MapMarkersView::~MapMarkersView() = default;

MapMarkersView::Marker& MapMarkersView::MarkerAt(size_t index) {
  // Adds slots until `index` exists, so asking for slot 4 of an empty pool creates five.
  while (markers.size() <= index) {
    auto marker = std::make_unique<Marker>();
    Marker& m = *marker;
    m.button = &layer.Add<Button>("Marker");
    m.button->rect = RectTransform::At({0, 0}, {0, 0}, {0, 0}, {0, 0});
    m.frame = &AddImage(*m.button, "", COVER, ImageType::Simple);
    // The frame alone takes the pointer; the rim, badge and picture lying over it let it through,
    // so the whole cover acts as one button.
    m.frame->raycastTarget = true;
    m.button->targetGraphic = m.frame;
    // A gold rim, so the cells a tap acts on stand out from the rest of the map.
    Image& rim = AddImage(*m.button, "ui/slot", GOLD);
    rim.fillCenter = false;
    rim.borderScale = 1.0f;
    rim.raycastTarget = false;
    m.badge = &AddImage(*m.button, "ui/circle", BADGE, ImageType::Simple);
    m.badge->raycastTarget = false;
    m.picture = &AddImage(*m.button, "", platform::Color::White(), ImageType::Simple);
    m.picture->preserveAspect = true;
    m.picture->raycastTarget = false;
    m.badge->rect = m.picture->rect = RectTransform::At({0, 0}, {0, 0}, {0, 0}, {0, 0});
    // Holds a reference to the slot. This stays valid when the vector grows, because each Marker
    // is allocated on its own and only its pointer moves.
    m.button->tooltip = [&m] { return m.tip; };
    // Taken before the push_back below, so it equals this slot's own index.
    const size_t i = markers.size();
    m.button->AddListener([this, i] {
      if (onMarker) onMarker(i);
    });
    m.button->Refresh();
    markers.push_back(std::move(marker));
  }
  // The cancel marker stays above the others.
  cancel->SetAsLastSibling();
  return *markers[index];
}

bool MapMarkersView::Sync(const LevelMapModes& modes, const MapPlacement& map, const ContentSet& content) {
  bool changed = false;
  const auto& list = modes.Markers();
  // What a reveal marker turns its room into, for its tooltip.
  const auto* roomCard = dynamic_cast<const RoomCardInfo*>(content.FindCard(modes.RoomCardId()));
  for (size_t i = 0; i < list.size(); ++i) {
    const RoomMarker& marker = list[i];
    Marker& m = MarkerAt(i);
    changed |= SetIfChanged(m.button->active, marker.shown);
    const Rect room = map.CellRect(marker.location);
    const Rect cover = Inset(room, 0.03f);
    // For a 100 by 100 room the cover is 94 wide and the badge 42, which puts the badge at (94 -
    // 42) / 2 = 26 inside the button. The picture is then inset to 42 * 0.72 = 30.24.
    const float side = std::min(room.w, room.h) * 0.42f;
    changed |= Place(*m.button, cover);
    // The badge and its picture sit in the button's own rectangle.
    const Rect badge = Middle({0, 0, cover.w, cover.h}, side);
    changed |= Place(*m.badge, badge);
    changed |= Place(*m.picture, Inset(badge, 0.14f));
    const std::string name = "Marker:" + CellName(marker.location);
    // The cell's name and the icon serve as the slot's key: sprite, badge and tooltip are set
    // again only when one of them differs.
    if (m.button->name != name || m.shownIcon != marker.icon) {
      m.button->name = name;
      m.shownIcon = marker.icon;
      const bool mining = marker.icon == LevelMapModes::MINING_ICON;
      m.picture->spriteId = mining ? std::string(SpriteKeys::MINE_MARKER) : marker.icon;
      m.badge->active = !mining;
      if (mining) {
        m.tip = {Tr("MARKER_MINE"), Tr("MARKER_MINE_DESCRIPTION"), {}};
      } else if (roomCard) {
        m.tip = {GameText().RoomCardButton(roomCard->TitleLanguageKey()),
                 Tr(TermKeys::RoomTypeDescription(roomCard->roomType)),
                 {}};
      } else {
        m.tip = {};
      }
      changed = true;
    }
  }
  // Surplus slots are switched off and kept for reuse: with five slots and three markers, slots 3
  // and 4 go dark.
  for (size_t i = list.size(); i < markers.size(); ++i) changed |= SetIfChanged(markers[i]->button->active, false);
  shown = list.size();
  changed |= SyncCancel(modes, map);
  if (changed) layer.MarkDirty();
  return changed;
}

// A hidden cancel marker is not repositioned, but the change of hiding it is still reported.
bool MapMarkersView::SyncCancel(const LevelMapModes& modes, const MapPlacement& map) {
  const RoomMarker& marker = modes.CancelMarker();
  bool changed = SetIfChanged(cancel->active, marker.shown);
  if (!marker.shown) return changed;
  const Rect room = map.CellRect(marker.location);
  // Takes 0.3 of the room's shorter side: in a 100 by 80 room, a square of 24 at offset (38, 28).
  changed |= Place(*cancel, Middle(room, std::min(room.w, room.h) * 0.3f));
  return changed;
}

}  // namespace cryptmoor
