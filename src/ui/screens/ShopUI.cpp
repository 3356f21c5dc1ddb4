/*
 * Lays out the shop for either orientation and keeps it in step with the game. Build describes the
 * three grids as a list of columns, then one loop turns each entry into a heading, an area, a card
 * grid and, except for the best offers, a money line. The panel draws from the cards of the model
 * that this screen owns, so UpdateData refreshes the model before the panel and the hero's name.
 * Refresh is the lighter path and leaves it to the panel to see whether anything changed.
 */
#include "ui/screens/ShopUI.h"

#include "core/game/Game.h"
#include "ui/UIManager.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

// The grids of the shop's panel.
constexpr size_t STOCK = 0;
constexpr size_t BEST_OFFERS = 1;
constexpr size_t HERO = 2;

CardGridLook RowLook() {
  CardGridLook look;
  look.column = true;
  look.rowHeight = 92;
  look.spacing = 8;
  return look;
}

// A column's heading, and under it a place for its money when it has one.
Text& AddHeading(Widget& frame, const std::string& key, RectTransform where) {
  Text& heading =
      key.empty() ? AddText(frame, "", 38, GOLD, FontFace::Title) : AddTerm(frame, key, 38, GOLD, FontFace::Title);
  heading.rect = where;
  heading.autoSize = true;
  heading.minFontSize = 18;
  heading.maxFontSize = 38;
  heading.wrap = false;
  return heading;
}

}  // namespace

// The panel is constructed from model.cards, so the class must keep model declared before panel:
// members are initialised in declaration order.
ShopUI::ShopUI(ViewContext& context)
    // The game closes the shop (and forgets which one was open) before the screen goes back to the floor.
    : CardScreen(context, ScreenType::Shop, PlayerAction(ActionNames::CLOSE_SHOP)),
      panel(context.game, model.cards) {}

void ShopUI::Build(Widget& root, bool portrait) {
  // The grids of an earlier layout are dropped before new ones are added under the same indices.
  panel.Clear();
  AddBlocker(root, 0.5f);
  const Vec2 size = portrait ? Vec2{1040, 1840} : Vec2{1860, 1030};
  Image& frame = AddSolidPanel(root, RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size));
  Button& back = AddButton(frame, "BACK", false, ButtonKindOf(ctx.game.Content(), "screen"));
  back.AddListener([this] { Update(true); });

  // Columns: where each grid goes and where its heading and money sit above it.
  struct Column {
    size_t grid;
    const char* heading;
    RectTransform head, money, rows;
  };
  std::vector<Column> columns;
  const float headTop = 30, rowsTop = headTop + 130, backRoom = 150;
  if (!portrait) {
    // Rows start at 160 and get 1030 - 160 - 150 = 720 of height. The columns begin at 40, 505 and
    // 970, so the last one ends at 1410.
    const float width = 440, gap = 25, rowsHeight = size.y - rowsTop - backRoom;
    for (size_t i = 0; i < 3; ++i) {
      const float left = 40 + static_cast<float>(i) * (width + gap);
      const char* key = i == STOCK ? "SHOP" : i == BEST_OFFERS ? "SHOP_BEST_OFFER" : "";
      columns.push_back({i, key, TopLeftBox(left, headTop, width, 60),
                         TopLeftBox(left + 10, headTop + 66, width - 20, 52),
                         TopLeftBox(left, rowsTop, width, rowsHeight)});
    }
    back.rect = RectTransform::At({0, 0}, {0, 0}, {40, 36}, {back.layout.preferredWidth, 90});
  } else {
    const float half = 470;
    columns.push_back({STOCK, "SHOP", TopLeftBox(40, headTop, half, 60), TopLeftBox(50, headTop + 66, half - 20, 52),
                       TopLeftBox(40, rowsTop, half, 500)});
    columns.push_back({BEST_OFFERS,
                       "SHOP_BEST_OFFER",
                       TopLeftBox(530, headTop, half, 60),
                       {},
                       TopLeftBox(530, rowsTop, half, 500)});
    // The hero's block starts at 690, 30 below the upper rows, which end at 660. Its own rows run
    // from 766 to 1126.
    const float heroTop = rowsTop + 530;
    columns.push_back({HERO, "", TopLeftBox(40, heroTop, 500, 60), TopLeftBox(560, heroTop + 4, 440, 52),
                       TopLeftBox(40, heroTop + 76, size.x - 80, 360)});
    back.rect = RectTransform::At({0, 0}, {0, 0}, {40, 30}, {back.layout.preferredWidth, 90});
  }
  for (const Column& column : columns) {
    Text& heading = AddHeading(frame, column.heading, column.head);
    if (column.grid == HERO) heroName = &heading;
    Widget& area = frame.Add<Widget>(column.grid == STOCK  ? "StockArea"
                                     : column.grid == HERO ? "HeroArea"
                                                           : "OffersArea");
    area.rect = column.rows;
    CardGridView& grid = panel.AddGrid(column.grid, area,
                                       column.grid == STOCK  ? "Stock"
                                       : column.grid == HERO ? "HeroCards"
                                                             : "BestOffers",
                                       RowLook());
    if (column.grid != BEST_OFFERS) grid.moneyText = &AddInfoLine(frame, "ui/gold", "GOLD", column.money);
  }

  Widget& detail = frame.Add<Widget>("DetailArea");
  // In portrait the top margin is 1146, 20 below the hero's rows. In landscape the card starts at
  // 1860 - 420 = 1440, 30 to the right of the last column.
  detail.rect = portrait ? RectTransform::Stretch(30, 140, 30, rowsTop + 530 + 76 + 380)
                         : RectTransform::Stretch(size.x - 420, 36, 40, headTop);
  panel.SetDetail(detail, !portrait);
  SyncTexts();
  panel.Sync();
}

void ShopUI::UpdateData() {
  model.Refresh(ctx.game);
  panel.Refresh();
  SyncTexts();
}

void ShopUI::Refresh() {
  panel.RefreshIfChanged();
}

void ShopUI::SyncTexts() {
  // The pointer is null until Build has made the hero's heading, so data may arrive earlier
  // without harm.
  if (heroName) heroName->SetText(model.heroName);
}

}  // namespace cryptmoor
