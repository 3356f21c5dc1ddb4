// The card grid and the action panel drawn from their models, without a window: tiles as the model says,
// taps and presses reported by index, and nothing touched while nothing changes.
#include "ui/screens/CardDetailView.h"
#include "ui/screens/CardGridView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cards/Card.h"
#include "cards/CardGame.h"
#include "cards/PlayerInventory.h"
#include "core/actions/PlayerActions.h"
#include "platform/Random.h"
#include "cards/Spawner.h"
#include "core/content/CatalogScope.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/models/CardGridModel.h"
#include "ui/models/CardPanelModel.h"

namespace cryptmoor {
namespace {

using platform::Widget;

// Draws the card grid and the card detail panel into a canvas without a window and inspects the
// widgets that result. Models are built by hand or refreshed from a small inventory, Sync carries
// them into the views, and clicks travel back through the canvas's pointer events to callbacks
// that record an index. The content catalogs are loaded once for the suite, while canvas and cards
// are new for each test. A model change reaches the widgets only with the next Sync.
class CardViewsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { catalogs = std::make_unique<CatalogScope>(CRYPTMOOR_CONTENT_DIR); }
  static void TearDownTestSuite() { catalogs.reset(); }
  void SetUp() override {
    // Has to pass before the card lookups below, which dereference their result.
    ASSERT_TRUE(catalogs->Ok()) << catalogs->Errors();
    canvas.SetScreenSize({1600, 900});
    potion = std::make_unique<Card>(*Spawner::Instance()->GetCardInfo("healingpoison"), 1.0f);
    sword = std::make_unique<Card>(*Spawner::Instance()->GetCardInfo("shortsword"), 0.25f);
  }
  // Fills a tile as a model would. The tile keeps a pointer to the card, so the card must outlive
  // it. The quantity is flagged as shown only above 1: the stack of 3 shows it, the single sword
  // does not.
  CardTile TileOf(const Card& card, int32_t index, int32_t quantity) const {
    CardTile tile;
    tile.index = index;
    tile.card = &card;
    tile.cardId = card.Info().id;
    tile.picture = card.Info().image;
    tile.quantity = quantity;
    tile.quantityShown = quantity > 1;
    tile.durabilityShown = card.IsDurableEquipment();
    tile.durability = card.durability;
    tile.priceText = "7 ₴";
    tile.quantityText = "x" + std::to_string(quantity);
    tile.title = "Title of " + card.Info().id;
    return tile;
  }
  // Visible widgets named `name` under `root`.
  static std::vector<Widget*> Visible(Widget& root, const std::string& name) {
    std::vector<Widget*> found;
    std::function<void(Widget&)> walk = [&](Widget& w) {
      // Returns before the children, so a hidden parent hides its whole subtree from the search
      // even where the children are still active themselves.
      if (!w.active) return;
      if (w.name == name) found.push_back(&w);
      for (const auto& child : w.Children()) walk(*child);
    };
    walk(root);
    return found;
  }
  // Collects the texts a player could read: hidden subtrees are passed over as above, and empty
  // strings are left out.
  static std::vector<std::string> Texts(Widget& root) {
    std::vector<std::string> texts;
    std::function<void(Widget&)> walk = [&](Widget& w) {
      if (!w.active) return;
      if (auto* t = dynamic_cast<platform::Text*>(&w); t && !t->GetText().empty()) texts.push_back(t->GetText());
      for (const auto& child : w.Children()) walk(*child);
    };
    walk(root);
    return texts;
  }
  // Presses the middle of a widget. Layout runs first so that the rectangle is current. The
  // rectangle is in canvas units with y going up, the pointer in pixels with y going down, hence
  // the scale and the flip: at scale 1 on a screen 900 high, a centre at y 200 is pressed at pixel
  // y 700.
  void Click(Widget& w) {
    canvas.Layout();
    const platform::Rect r = w.WorldRect();
    const float scale = canvas.Scale();
    const platform::Vec2 pixel{(r.x + r.w / 2) * scale, canvas.ScreenSize().y - (r.y + r.h / 2) * scale};
    canvas.events.PointerMove({pixel});
    canvas.events.PointerDown({pixel});
    canvas.events.PointerUp({pixel});
  }

  static inline std::unique_ptr<CatalogScope> catalogs;
  platform::Canvas canvas;
  std::unique_ptr<Card> potion, sword;
};

TEST_F(CardViewsTest, TilesFollowTheModelAndAreTouchedOnlyWhenItChanges) {
  for (const bool column : {false, true}) {
    SCOPED_TRACE(column ? "column" : "grid");
    Widget& area = canvas.Add<Widget>("Area");
    area.rect = platform::RectTransform::Stretch();
    CardGridLook look;
    look.column = column;
    CardGridView view(area, "Grid", look);
    std::vector<size_t> tapped;
    view.onTap = [&](size_t index) { tapped.push_back(index); };
    CardGridModel model;
    // A stack, a single card and a tile without a card, so that the view also has to cope with an
    // empty place.
    model.tiles = {TileOf(*potion, 0, 3), TileOf(*sword, 1, 1), CardTile{}};
    model.tiles[2].overLimit = true;
    model.tiles[1].selected = true;
    model.moneyText = "25 ₴";
    platform::Text& money = canvas.Add<platform::Text>("Money");
    // Set before the first Sync, which writes the money text into this widget.
    view.moneyText = &money;

    EXPECT_TRUE(view.Sync(model));
    EXPECT_EQ(view.TilesShown(), 3u);
    ASSERT_EQ(Visible(area, "Card:healingpoison").size(), 1u);
    ASSERT_EQ(Visible(area, "Card:shortsword").size(), 1u);
    EXPECT_EQ(money.GetText(), "25 ₴");
    const auto texts = Texts(area);
    if (column) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), "Title of healingpoison"), texts.end());
      EXPECT_NE(std::find(texts.begin(), texts.end(), "x3"), texts.end());
      EXPECT_NE(std::find(texts.begin(), texts.end(), "7 ₴"), texts.end());
    } else {
      // The grid shows the bare number where the column shows "x3".
      EXPECT_NE(std::find(texts.begin(), texts.end(), "3"), texts.end()) << "the stack's quantity";
    }
    // The same model again touches nothing; a changed quantity does.
    const uint64_t revision = canvas.Revision();
    // Sync reports whether it changed anything. The canvas revision checks that independently: had
    // a widget been rewritten with the same value, the number could have moved.
    EXPECT_FALSE(view.Sync(model));
    EXPECT_EQ(canvas.Revision(), revision);
    // Both fields change, as the grid's "3" and the column's "x3" are separate forms of the
    // quantity.
    model.tiles[0].quantity = 2;
    model.tiles[0].quantityText = "x2";
    EXPECT_TRUE(view.Sync(model));

    // A tap reports the tile's place in the model; a grid that takes no taps reports none.
    Click(*Visible(area, "Card:shortsword")[0]);
    EXPECT_EQ(tapped, std::vector<size_t>{1});
    // The flag takes effect through Sync. The click after it must leave the record at the single
    // earlier tap.
    model.interactable = false;
    view.Sync(model);
    Click(*Visible(area, "Card:shortsword")[0]);
    EXPECT_EQ(tapped, std::vector<size_t>{1});

    // Fewer tiles hide the rest; none shows the empty note.
    model.tiles.resize(1);
    view.Sync(model);
    EXPECT_TRUE(Visible(area, "Card:shortsword").empty());
    model.tiles.clear();
    model.emptyNoteShown = true;
    model.emptyNote = "No cards";
    view.Sync(model);
    const auto empty = Texts(area);
    EXPECT_NE(std::find(empty.begin(), empty.end(), "No cards"), empty.end());
    // Takes this pass's widgets off the canvas. Otherwise the stretched area would still lie there
    // when the next pass adds its own and clicks on it.
    area.Detach();
    money.Detach();
  }
}

// The inventory's action panel for a selected potion: the large card and the use button, found by the
// term it starts with and reporting its index when pressed.
TEST_F(CardViewsTest, TheActionPanelShowsTheModelsButtonsByTheirTerms) {
  CardPanelModel model = CardPanelModel::ForContext(InventoryActionType::Inventory);
  Widget& area = canvas.Add<Widget>("Area");
  area.rect = platform::RectTransform::Stretch();
  CardDetailView view(area, catalogs->Content(), true);
  std::vector<size_t> pressed;
  view.onPress = [&](size_t index) { pressed.push_back(index); };
  // The model has not been refreshed yet, so this Sync covers the panel with no card selected.
  view.Sync(model);
  EXPECT_TRUE(Visible(area, "LargeCard").empty()) << "nothing selected";

  // A hero with two potions, the second tile selected.
  platform::Random random;
  CardGame cards(random);
  PlayerInventory inventory(nullptr, cards);
  inventory.AddCard("healingpoison");
  inventory.AddCard("healingpoison");
  CardPanelInputs inputs;
  // Held as a pointer: the inventory has to live as long as these inputs are used.
  inputs.sources.hero = &inventory;
  inputs.sources.capacity = 5;
  model.Refresh(inputs);
  PlayerActions actions;
  // The tap updates the model itself; no Refresh is needed before the view is synced.
  ASSERT_TRUE(model.Tap(1, 0, actions, inputs));
  EXPECT_TRUE(view.Sync(model));
  EXPECT_EQ(Visible(area, "LargeCard").size(), 1u);
  std::vector<Widget*> use;
  std::function<void(Widget&)> walk = [&](Widget& w) {
    if (!w.active) return;
    // Matches the text key, which stays the same whatever language the caption is in. Hidden
    // buttons were already passed over, so the count below covers only those on show.
    if (dynamic_cast<platform::Button*>(&w) && w.textKey == "INVENTORY_USE_CARD") use.push_back(&w);
    for (const auto& child : w.Children()) walk(*child);
  };
  walk(area);
  ASSERT_EQ(use.size(), 1u);
  Click(*use[0]);
  EXPECT_EQ(pressed, std::vector<size_t>{1});
  area.Detach();
}

}  // namespace
}  // namespace cryptmoor
