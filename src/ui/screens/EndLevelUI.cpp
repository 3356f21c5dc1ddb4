/*
 * Lays out the end-of-floor screen and keeps its texts and odds rows in step with the model. Build
 * makes the widgets for one orientation, keeps pointers to those that change later, and fills them
 * through SyncTexts, SyncOdds and the panel's Sync. UpdateData reloads the model unconditionally;
 * Refresh does so only when the card panel reports a change, and then leaves the odds rows alone.
 * The panel is bound to the card model inside model, so both work on the same cards.
 */
#include "ui/screens/EndLevelUI.h"

#include "core/EnumNames.h"
#include "core/TermKeys.h"
#include "core/game/Game.h"
#include "platform/ui/GridLayoutGroup.h"
#include "ui/UIManager.h"
#include "ui/screens/Theme.h"

#include <algorithm>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

// The grids of the end-of-floor panel.
constexpr size_t LIST = 0;
constexpr size_t BACKPACK = 1;

// Keeps a heading on one line: it may shrink from `size` down to 16 instead of wrapping, so a long
// translation has some room to fit. Returns the same text, so a caller can keep its address.
Text& Heading(Text& heading, RectTransform where, float size, TextAlign align) {
  heading.rect = where;
  heading.style.align = align;
  heading.autoSize = true;
  heading.minFontSize = 16;
  heading.maxFontSize = size;
  heading.wrap = false;
  return heading;
}

CardGridLook TileLook(float width, float cell, bool scrolls) {
  CardGridLook look;
  look.cell = {cell, cell};
  look.spacing = 12;
  // As many tiles as the place holds side by side, beside the scroll bar.
  const float room = width - (scrolls ? 36.0f : 0.0f);
  // n tiles need n cells and n - 1 gaps, so one gap is added to the room before dividing by cell
  // plus gap. Landscape: 760 - 36 = 724, and 736 / 144 = 5.1 gives 5 columns; portrait: 960 - 36 =
  // 924, and 936 / 144 = 6.5 gives 6. A place narrower than one tile still gets one column.
  look.columns = std::max(1, static_cast<int>((room + look.spacing) / (cell + look.spacing)));
  look.scrolls = scrolls;
  return look;
}

}  // namespace

// The panel is bound to model.cards, so model must stay declared before panel in the class:
// members are constructed in that order.
EndLevelUI::EndLevelUI(ViewContext& context)
    : CardScreen(context, ScreenType::EndLevel, PlayerAction(ActionNames::FLOOR_END_BACK)),
      panel(context.game, model.cards) {}

void EndLevelUI::Build(Widget& root, bool portrait) {
  // What an earlier build left behind is let go first. With old rows still in odds, SyncOdds could
  // find the same room types, make no rows in the new grid and write into widgets of the earlier
  // tree.
  panel.Clear();
  odds.clear();
  portraitLayout = portrait;
  AddBlocker(root, 0.5f);
  const Vec2 size = portrait ? Vec2{1040, 1840} : Vec2{1860, 1030};
  Image& frame = AddSolidPanel(root, RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size));
  const ContentSet& content = ctx.game.Content();
  Text& title = AddTerm(frame, "ENDLEVEL_TITLE", 56, GOLD, FontFace::Title);
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -18}, {portrait ? 560.0f : 900.0f, 84});
  Text& description = AddTerm(frame, "ENDLEVEL_DESCRIPTION", 28, MUTED);
  description.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -104}, {size.x - 120, portrait ? 80.0f : 50.0f});
  Button& back = AddButton(frame, "BACK", false, ButtonKindOf(content, "screen"));
  back.rect = portrait ? RectTransform::At({0, 0}, {0, 0}, {40, 30}, {back.layout.preferredWidth, 96})
                       : RectTransform::At({0, 1}, {0, 1}, {30, -22}, {back.layout.preferredWidth, 80});
  back.AddListener([this] { Update(true); });
  Button& proceed = AddButton(frame, "PROCEED", true, ButtonKindOf(content, "screen"));
  // model.proceed is read when the button is pressed, so the action is the one from the latest
  // model refresh.
  proceed.AddListener([this] { ctx.game.actions.Enqueue(model.proceed); });

  // Where each part goes.
  RectTransform detailRect, listHead, listRect, packHead, capRect, packRect, oddsHead, oddsRect, proceedRect;
  Vec2 oddsCell;
  float gridWidth = 0, tile = 0;
  if (!portrait) {
    // Three columns across the 1860 wide frame: card from 40 to 440, grids from 470 to 1230, odds
    // from 1260 to 1820. Stretch takes insets, so the card's right inset is 1860 - 440 = 1420.
    const float top = 180, gridLeft = 470, oddsLeft = 1260;
    gridWidth = 760;
    tile = 132;
    detailRect = RectTransform::Stretch(40, 40, size.x - 440, top);
    listHead = TopLeftBox(gridLeft, top, gridWidth, 50);
    listRect = TopLeftBox(gridLeft, top + 60, gridWidth, 400);
    packHead = TopLeftBox(gridLeft, top + 480, 400, 50);
    capRect = TopLeftBox(gridLeft + 400, top + 480, gridWidth - 400, 50);
    packRect = TopLeftBox(gridLeft, top + 540, gridWidth, size.y - top - 540 - 40);
    oddsHead = TopLeftBox(oddsLeft, top, 560, 50);
    // Ends 160 above the frame's bottom, which leaves 20 free over the Proceed button, whose top
    // is at 40 + 100 = 140.
    oddsRect = TopLeftBox(oddsLeft, top + 60, 560, size.y - top - 60 - 160);
    oddsCell = {560, 64};
    proceedRect = RectTransform::At({1, 0}, {1, 0}, {-40, 40}, {560, 100});
  } else {
    gridWidth = size.x - 80;
    tile = 132;
    listHead = TopLeftBox(40, 200, 500, 50);
    listRect = TopLeftBox(40, 256, gridWidth, 300);
    packHead = TopLeftBox(40, 574, 500, 50);
    capRect = TopLeftBox(540, 574, gridWidth - 500, 50);
    packRect = TopLeftBox(40, 630, gridWidth, 200);
    oddsHead = TopLeftBox(40, 850, 600, 50);
    // Tall enough for four rows: 4 * 64 plus 3 gaps of 8 is 280.
    oddsRect = TopLeftBox(40, 906, gridWidth, 296);
    // Two cells and one gap fill the width: (960 - 16) / 2 = 472. The 16 must match the grid's
    // horizontal spacing set below.
    oddsCell = {(gridWidth - 16) / 2, 64};
    // The card strip starts 12 below the odds, which end at 906 + 296 = 1202, and is 1840 - 1214 -
    // 140 = 486 high.
    detailRect = RectTransform::Stretch(30, 140, 30, 1214);
    proceedRect = RectTransform::At({1, 0}, {1, 0}, {-40, 30}, {560, 96});
  }
  proceed.rect = proceedRect;

  Heading(AddTerm(frame, "LABEL_INVENTORY_POPUP", 36, GOLD, FontFace::Title), listHead, 36, TextAlign::Left);
  Widget& list = frame.Add<Widget>("InventoryArea");
  list.rect = listRect;
  panel.AddGrid(LIST, list, "Inventory", TileLook(gridWidth, tile, true));

  Heading(AddTerm(frame, "CARD_LABEL_BACKPACK", 36, GOLD, FontFace::Title), packHead, 36, TextAlign::Left);
  capacity = &Heading(AddText(frame, "", 30, INK), capRect, 30, TextAlign::Right);
  capacity->name = "BackpackCapacity";
  Widget& pack = frame.Add<Widget>("BackpackArea");
  pack.rect = packRect;
  panel.AddGrid(BACKPACK, pack, "Backpack", TileLook(gridWidth, tile, true));

  floorTitle = &Heading(AddText(frame, "", 36, GOLD, FontFace::Title), oddsHead, 36, TextAlign::Left);
  floorTitle->name = "NextFloor";
  Widget& oddsArea = frame.Add<Widget>("OddsArea");
  oddsArea.rect = oddsRect;
  auto& grid = oddsArea.Add<GridLayoutGroup>("Odds");
  grid.rect = RectTransform::Stretch(0, 0, 0, 0);
  grid.cellSize = oddsCell;
  grid.spacing = {16, 8};
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = portrait ? 2 : 1;
  oddsGrid = &grid;

  Widget& detail = frame.Add<Widget>("DetailArea");
  detail.rect = detailRect;
  panel.SetDetail(detail, !portrait);
  SyncTexts();
  SyncOdds();
  panel.Sync();
}

void EndLevelUI::UpdateData() {
  // The model goes first, because the captions and odds rows are copied from it.
  model.Refresh(ctx.game);
  panel.Refresh();
  SyncTexts();
  SyncOdds();
}

void EndLevelUI::Refresh() {
  if (panel.RefreshIfChanged()) {
    // The capacity follows the backpack equipped; the floor's odds do not change while the screen is shown.
    model.Refresh(ctx.game);
    SyncTexts();
  }
}

// Both texts are null until Build has run, so a call before that changes nothing here; Build fills
// them itself at its end.
void EndLevelUI::SyncTexts() {
  if (floorTitle) floorTitle->SetText(model.title);
  if (capacity) capacity->SetText(model.backpackCaption);
}

void EndLevelUI::SyncOdds() {
  if (!oddsGrid) return;
  // Rows are kept while the room types and their order stay the same, and then only their values
  // are rewritten. The size test must come first, since std::equal reads as many model rows as
  // there are views.
  const bool same = odds.size() == model.odds.size() &&
                    std::equal(odds.begin(), odds.end(), model.odds.begin(),
                               [](const OddsRow& a, const RoomOddsRow& b) { return a.type == b.type; });
  if (!same) {
    oddsGrid->DestroyChildren();
    odds.clear();
    for (const RoomOddsRow& source : model.odds) {
      const std::string type(EnumName(source.type));
      Widget& row = oddsGrid->Add<Widget>("Odds:" + type);
      // The row itself catches the pointer for its tooltip, so the images on it are taken out of
      // hit testing.
      row.raycastTarget = true;
      row.tooltipKey = TermKeys::RoomTypeName(source.type);
      const RoomType roomType = source.type;
      // The type is captured by value: source refers into model.odds, whose contents may be
      // replaced while the row lives on.
      row.tooltip = [roomType] {
        return TooltipText{Tr(TermKeys::RoomTypeName(roomType)), Tr(TermKeys::RoomTypeDescription(roomType)), {}};
      };
      OddsRow view;
      view.type = source.type;
      view.background = &AddImage(row, "ui/button", platform::Color::White());
      view.background->raycastTarget = false;
      view.picture = &AddImage(row, "", platform::Color::White(), ImageType::Simple);
      view.picture->preserveAspect = true;
      view.picture->raycastTarget = false;
      view.picture->rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {10, 0}, {54, 54});
      view.label = &AddText(row, "", 28, INK, FontFace::Body, TextAlign::Left);
      // Starts right of the picture, which ends at 10 + 54 = 64, and leaves 130 on the right for
      // the share.
      view.label->rect = RectTransform::Stretch(78, 0, 130, 0);
      view.label->autoSize = true;
      view.label->minFontSize = 14;
      view.label->maxFontSize = 28;
      view.label->wrap = false;
      view.label->style.bold = true;
      view.share = &AddText(row, "", 28, INK, FontFace::Body, TextAlign::Right);
      view.share->name = "Share:" + type;
      view.share->rect = RectTransform::Stretch(0, 0, 18, 0);
      view.share->style.bold = true;
      odds.push_back(view);
    }
    oddsGrid->MarkDirty();
  }
  // Both lists have the same length and order here, whether the rows were kept or made anew, so
  // one index serves both.
  for (size_t i = 0; i < odds.size(); ++i) {
    const RoomOddsRow& source = model.odds[i];
    // The sector's colour, darkened so the parchment text stays readable on the light ones.
    platform::Color tint = ToColor(source.background);
    // A channel of 0.8 becomes 0.44; alpha is 1 whatever the source colour has.
    tint = platform::Color{tint.r * 0.55f, tint.g * 0.55f, tint.b * 0.55f, 1};
    SetTint(*odds[i].background, tint);
    SetSprite(*odds[i].picture, source.picture);
    SetLabel(*odds[i].label, source.label);
    SetLabel(*odds[i].share, source.probabilityText);
  }
}

}  // namespace cryptmoor
