/*
 * Draws a card grid model as a pool of tiles, either in columns of cells or as a list of rows,
 * with or without scrolling. `CardGridView::Sync` hands each model tile to the pooled tile at the
 * same index, making tiles as needed and hiding the surplus. Tiles write only values that differ
 * and report whether anything changed, which then marks the widgets dirty. A tap goes back through
 * `onTap` as the tile's index, so it means whatever the model holds at that place.
 */
#include "ui/screens/CardGridView.h"

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "core/EnumNames.h"
#include "core/TermKeys.h"
#include "platform/SetIfChanged.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "ui/models/CardGridModel.h"
#include "ui/screens/Theme.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

const platform::Color TILE = platform::Color::White();
// A place beyond what a limited grid holds (a backpack over its capacity).
const platform::Color OVER_LIMIT = platform::Color::Rgb8(196, 92, 80);
// An empty slot's placeholder: faint, so the slot reads as free.
const platform::Color PLACEHOLDER{INK.r, INK.g, INK.b, CardGridModel::EMPTY_SLOT_ALPHA};
// A tile that takes no taps shows its card at half strength.
constexpr float DIMMED = 0.5f;

platform::Color WearColor(float durability) {
  // Green while sound, through amber, to red when about to break.
  const float t = std::clamp(durability, 0.0f, 1.0f);
  const platform::Color sound = platform::Color::Rgb8(110, 190, 90), worn = platform::Color::Rgb8(226, 180, 70),
                        broken = platform::Color::Rgb8(210, 70, 56);
  // The two halves blend separately: 0.75 lies halfway between amber and green, 0.25 halfway
  // between red and amber. Exactly 0.5 takes the second branch with a full blend, which is plain
  // amber, so the colour does not jump in the middle.
  return t > 0.5f ? worn.Lerp(sound, (t - 0.5f) * 2) : broken.Lerp(worn, t * 2);
}

// Scales the alpha the colour already has instead of replacing it, so a translucent colour keeps
// its proportion when dimmed.
platform::Color Faded(platform::Color c, float alpha) {
  c.a *= alpha;
  return c;
}

}  // namespace

// One tile: a button with its pictures and texts, and what it last drew.
class CardGridView::TileView {
 public:
  // Builds one of two layouts, chosen by `look.column`: a row with title and price, or a cell with
  // quantity tag and wear bar. Pointers of the other layout stay null, and `Sync` tells the
  // layouts apart by those nulls.
  TileView(Widget& parent, const CardGridLook& look, size_t index, CardGridView& owner) : index(index) {
    button = &parent.Add<Button>("Tile");
    button->layout.preferredHeight = look.rowHeight;
    background = &AddImage(*button, "ui/slot", TILE);
    background->raycastTarget = true;
    button->targetGraphic = background;
    // `this->index` is the member; a bare `index` would name the constructor's parameter. The
    // owner is held by reference, so the view has to stay at its address while its tiles live.
    button->AddListener([this, &owner] {
      if (owner.onTap) owner.onTap(this->index);
    });
    if (look.column) {
      const float h = look.rowHeight;
      picture = &AddImage(*button, "", platform::Color::White(), ImageType::Simple);
      // With a row height of 80 the picture is 64 square and ends 76 from the left; the title
      // starts at 88, which keeps a gap of 12 at any row height.
      picture->rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {12, 0}, {h - 16, h - 16});
      title = &AddText(*button, "", 28, INK, FontFace::Body, TextAlign::Left);
      title->rect = RectTransform::Stretch(h + 8, 6, 190, 6);
      // A long title stays on one line and shrinks from 28 down to 16 at the least.
      title->wrap = false;
      title->autoSize = true;
      title->minFontSize = 16;
      title->maxFontSize = 28;
      quantity = &AddText(*button, "", 24, MUTED, FontFace::Body, TextAlign::Right);
      quantity->rect = RectTransform::At({1, 0.5f}, {1, 0.5f}, {-140, 0}, {60, h});
      price = &AddText(*button, "", 28, GOLD, FontFace::Body, TextAlign::Right);
      price->style.bold = true;
      price->rect = RectTransform::At({1, 0.5f}, {1, 0.5f}, {-18, 0}, {120, h});
    } else {
      picture = &AddImage(*button, "", platform::Color::White(), ImageType::Simple);
      picture->rect = RectTransform::Stretch(10, 4, 10, 4);
      // The stack's size, in a dark tag at the corner.
      quantityTag = &AddImage(*button, "ui/circle", platform::Color{0.05f, 0.04f, 0.035f, 0.9f}, ImageType::Simple);
      quantityTag->rect = RectTransform::At({1, 1}, {1, 1}, {-4, -4}, {50, 50});
      quantity = &AddText(*quantityTag, "", 26, INK);
      quantity->style.bold = true;
      // The wear of durable equipment, along the bottom edge.
      wearFrame = &AddImage(*button, "ui/bar-frame", platform::Color::White());
      wearFrame->rect = BottomBand(12, 12, 8, 16);
      wearFill = &AddImage(*wearFrame, "ui/bar-fill", WearColor(1), ImageType::Filled);
      wearFill->rect = RectTransform::Stretch(3, 3, 3, 3);
    }
    // These lie over the background, which is the tap target, so they must not catch the tap
    // themselves. The check skips what this layout did not build.
    for (Widget* w : std::initializer_list<Widget*>{picture, title, quantity, price, quantityTag, wearFrame})
      if (w) w->raycastTarget = false;
    picture->preserveAspect = true;
    // The selected tile is drawn as an outline in the select colour.
    selection = &AddImage(*button, "ui/slot", GOLD);
    selection->fillCenter = false;
    selection->raycastTarget = false;
    selection->active = false;
    // The strings are read when the tooltip is asked for, so `Explain` only has to update them.
    // The captured `this` requires the tile to stay where it was created.
    button->tooltip = [this] { return TooltipText{tipTitle, tipBody, {}}; };
    button->Refresh();
  }

  bool Sync(const CardTile& tile, bool gridInteractable) {
    bool changed = false;
    changed |= SetIfChanged(button->active, true);
    // A pooled tile is renamed with its content, so the widget can be found by the card or slot it
    // shows now and not by what it showed before.
    const std::string name = tile.HasCard()     ? "Card:" + tile.cardId
                             : tile.placeholder ? "Slot:" + std::string(EnumName(tile.slotType))
                                                : std::string("Tile");
    if (button->name != name) {
      button->name = name;
      changed = true;
    }
    // The tooltip is looked up again only when the card id, the placeholder flag or the slot type
    // changes, not on each sync.
    if (tile.cardId != shownCard || tile.placeholder != shownPlaceholder || tile.slotType != shownSlot) {
      shownCard = tile.cardId;
      shownPlaceholder = tile.placeholder;
      shownSlot = tile.slotType;
      Explain(tile);
      changed = true;
    }
    // Both the grid and the tile must accept taps; either one alone can dim the tile and switch
    // its button off.
    const bool live = gridInteractable && tile.interactable;
    const float alpha = live ? 1.0f : DIMMED;
    changed |= SetIfChanged(picture->spriteId, tile.picture);
    changed |= SetIfChanged(picture->active, !tile.picture.empty());
    // A placeholder keeps its own faint colour whether or not the tile is live; only other
    // pictures are dimmed.
    changed |= SetIfChanged(picture->color, tile.placeholder ? PLACEHOLDER : Faded(platform::Color::White(), alpha));
    changed |= SetIfChanged(background->color, tile.overLimit ? OVER_LIMIT : TILE);
    changed |= SetIfChanged(selection->active, tile.selected);
    if (button->interactable != live) {
      button->SetInteractable(live);
      changed = true;
    }
    const bool showQuantity = tile.HasCard() && tile.quantityShown;
    if (quantityTag) {
      changed |= SetIfChanged(quantityTag->active, showQuantity);
      // The tag has 0.9 alpha at full strength, as when built, and 0.45 when the tile is dimmed.
      changed |= SetIfChanged(quantityTag->color, platform::Color{0.05f, 0.04f, 0.035f, 0.9f * alpha});
    }
    if (quantity) {
      // `title` exists only in rows, which take the model's ready-made text; cells show the bare
      // number.
      const std::string text =
          title ? (showQuantity ? tile.quantityText : std::string()) : std::to_string(tile.quantity);
      changed |= SetIfChanged(quantity->active, showQuantity);
      if (quantity->GetText() != text) {
        quantity->SetText(text);
        changed = true;
      }
      changed |= SetIfChanged(quantity->style.color, Faded(title ? MUTED : INK, alpha));
    }
    if (wearFrame) {
      const bool wear = tile.HasCard() && tile.durabilityShown;
      changed |= SetIfChanged(wearFrame->active, wear);
      changed |= SetIfChanged(wearFill->fillAmount, tile.durability);
      changed |= SetIfChanged(wearFill->color, WearColor(tile.durability));
    }
    // Title and price are built together, so this one check covers both.
    if (title) {
      changed |= SetIfChanged(title->active, tile.HasCard());
      if (title->GetText() != tile.title) {
        title->SetText(tile.title);
        changed = true;
      }
      if (price->GetText() != tile.priceText) {
        price->SetText(tile.priceText);
        changed = true;
      }
      changed |= SetIfChanged(price->active, tile.HasCard());
    }
    if (changed) button->MarkDirty();
    return changed;
  }

  // True only when the tile was still showing, so repeated calls cause no redraw. The widget is
  // kept, and the next `Sync` on it turns it back on.
  bool Hide() {
    if (!button->active) return false;
    button->active = false;
    button->MarkDirty();
    return true;
  }

 private:
  // What the tile says on hover: the card and what it does, or which slot it is.
  void Explain(const CardTile& tile) {
    // Cleared first, so a tile with neither card nor placeholder does not keep the tooltip of what
    // it showed before.
    tipTitle.clear();
    tipBody.clear();
    if (tile.card) {
      tipTitle = Tr(tile.card->Info().TitleLanguageKey());
      tipBody = Tr(tile.card->Info().DescriptionLanguageKey());
    } else if (tile.placeholder) {
      tipTitle = Tr(TermKeys::EquipmentLabel(tile.slotType));
      tipBody = Tr("INVENTORY_NO_EQUIPMENT");
    }
  }

  // The tile's fixed place in the pool; cards move between tiles, the index does not.
  size_t index;
  Button* button = nullptr;
  Image* background = nullptr;
  Image* selection = nullptr;
  Image* picture = nullptr;
  Image* quantityTag = nullptr;
  Image* wearFrame = nullptr;
  Image* wearFill = nullptr;
  Text* quantity = nullptr;
  Text* title = nullptr;
  Text* price = nullptr;
  // Starts as a non-empty marker, so a first sync with an empty card id still counts as a change.
  std::string shownCard = "\x01";
  bool shownPlaceholder = false;
  EquipmentType shownSlot = EquipmentType::Weapon;
  std::string tipTitle, tipBody;
};

CardGridView::CardGridView(Widget& parent, const std::string& name, CardGridLook lookIn) : look(lookIn) {
  root = &parent.Add<Widget>(name);
  root->rect = RectTransform::Stretch();
  Widget* area = root;
  if (look.scrolls) {
    scroll = &root->Add<ScrollView>("Scroll");
    // The strip of 22 left free on the right is room for the scrollbar, which is given the root as
    // well as the scroll view.
    scroll->rect = RectTransform::Stretch(0, 0, 22, 0);
    AddScrollbar(*root, *scroll, 14);
    area = scroll->content;
  }
  if (look.column) {
    auto& rows = area->Add<BoxLayoutGroup>("Tiles", true);
    rows.spacing = look.spacing;
    rows.childForceExpandWidth = true;
    holder = &rows;
  } else {
    auto& grid = area->Add<GridLayoutGroup>("Tiles");
    grid.constraint = GridConstraint::FixedColumnCount;
    // At least one column, even if the look says zero. `ContentHeight` applies the same limit, so
    // its row count matches and it cannot divide by zero.
    grid.constraintCount = std::max(1, look.columns);
    grid.cellSize = look.cell;
    grid.spacing = {look.spacing, look.spacing};
    grid.childAlignment = ChildAlignment::UpperLeft;
    holder = &grid;
  }
  holder->rect = RectTransform::Stretch();
  // Added to the root and not to the scrolled content, so the note stays in place while tiles
  // scroll.
  emptyNote = &AddText(*root, "", 30, MUTED);
  emptyNote->rect = RectTransform::Stretch(20, 20, 20, 20);
  emptyNote->active = false;
}

// Defined here, where `TileView` is a complete type and the tiles can be deleted.
CardGridView::~CardGridView() = default;

// Grows the pool up to the wanted index; the pool's size before each addition is the new tile's
// index. Tiles sit behind pointers because their callbacks capture their address, which must
// survive the vector growing.
CardGridView::TileView& CardGridView::Tile(size_t index) {
  while (tiles.size() <= index) tiles.push_back(std::make_unique<TileView>(*holder, look, tiles.size(), *this));
  return *tiles[index];
}

float CardGridView::ContentHeight(size_t count) const {
  if (look.column) return static_cast<float>(count) * (look.rowHeight + look.spacing);
  const size_t columns = static_cast<size_t>(std::max(1, look.columns));
  // Rounds up to whole rows: 7 tiles in 3 columns give (7 + 2) / 3 = 3, and no tiles give 0. One
  // spacing is counted per row, the last included.
  const size_t rows = (count + columns - 1) / columns;
  return static_cast<float>(rows) * (look.cell.y + look.spacing);
}

bool CardGridView::Sync(const CardGridModel& grid) {
  bool changed = SetIfChanged(root->active, grid.shown);
  for (size_t i = 0; i < grid.tiles.size(); ++i) changed |= Tile(i).Sync(grid.tiles[i], grid.interactable);
  // Leftovers from a longer list: after five tiles, a model with three hides those at 3 and 4.
  for (size_t i = grid.tiles.size(); i < tiles.size(); ++i) changed |= tiles[i]->Hide();
  shownTiles = grid.tiles.size();
  if (scroll) {
    const float height = ContentHeight(shownTiles);
    // Differences below one unit are ignored, so tiny changes do not set off a new layout.
    if (std::abs(scroll->content->layout.preferredHeight - height) >= 1.0f) {
      scroll->content->layout.preferredHeight = height;
      scroll->content->MarkDirty();
      changed = true;
    }
  }
  changed |= SetIfChanged(emptyNote->active, grid.emptyNoteShown);
  if (emptyNote->GetText() != grid.emptyNote) {
    emptyNote->SetText(grid.emptyNote);
    changed = true;
  }
  // Either text may be null, as the constructor makes neither. The values are paired by address to
  // avoid copying the strings.
  for (auto [text, value] : {std::pair{moneyText, &grid.moneyText}, std::pair{itemsText, &grid.itemsText}}) {
    if (text && text->GetText() != *value) {
      text->SetText(*value);
      changed = true;
    }
  }
  if (changed) root->MarkDirty();
  return changed;
}

}  // namespace cryptmoor
