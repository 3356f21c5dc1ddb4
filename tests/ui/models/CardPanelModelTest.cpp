// The card grids and the action panel of every context, over a real run: which buttons show, what they
// read, whether they can be pressed and what pressing them does.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "../../core/game/GameFixture.h"
#include "English.h"
#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/ShopInventory.h"
#include "core/GameText.h"
#include "core/game/GameCardHooks.h"
#include "ui/models/CardPanelModel.h"

namespace cryptmoor::testing {
namespace {

// What one button should read and whether it can be pressed. Pressable is the default, so a table
// row spells it out only for a button that is off. A hidden button has no Expected at all: its
// place in Buttons is an empty optional.
struct Expected {
  std::string text;
  bool pressable = true;
};
using Buttons = std::array<std::optional<Expected>, CardPanelModel::BUTTONS>;

// As the English player reads it: the money sign stays on the number's line.
std::string Price(const std::string& action, int32_t price) {
  // The space after the action is ordinary and may wrap. The one before the sign is non-breaking,
  // so Price("Scrap", 3) must match the caption character for character, that space included.
  return action + " " + std::to_string(price) + "\u00a0₴";
}

// A run stripped of cards, worn equipment and money, with a shop that is built but not yet opened.
// What a test then sees comes from its own setup, so exact counts, captions and sums can be
// expected.
class CardPanelTest : public GameTest {
 public:
  void SetUp() override {
    GameTest::SetUp();
    UseShippedEnglish();
    StartRun("Monk", 7);
    PlayerInventory& inventory = Inventory();
    inventory.cards.clear();
    inventory.backpackCards.clear();
    for (auto* slot : {&inventory.weapon, &inventory.armor, &inventory.ring1, &inventory.ring2, &inventory.backpack,
                       &inventory.utility}) {
      slot->reset();
    }
    inventory.money = 0;
    // Built last, because it needs the hooks of the game that the base setup and StartRun have
    // made ready. Tests stock it first, then call OpenShop, and ask for price quotes after that.
    shop = std::make_unique<ShopInventory>(game->CardHooks());
  }

  // The table's setups use these.
  using GameTest::Hero;
  using GameTest::Inventory;
  void Give(const std::string& id, int copies = 1) {
    for (int i = 0; i < copies; ++i) Inventory().AddCard(id);
  }
  // Dereferences what GetCard finds, so the card has to be in the inventory list already: call
  // Give first.
  void Pack(const std::string& id) { Inventory().PutToBackpack(*Inventory().GetCard(id)); }
  void OpenShop() { game->CardHooks().OpenShop(*shop); }

  // Taps the first tile of the grid showing that card (or that slot), after a refresh.
  void TapCard(CardPanelModel& panel, size_t grid, const std::string& id) {
    // Tiles come from the latest refresh, so cards given since then have no tile to tap until this
    // runs. The asserts below leave only this helper when they fail; the calling test carries on.
    panel.Refresh(*game);
    const auto& tiles = panel.Grid(grid).tiles;
    for (size_t i = 0; i < tiles.size(); ++i) {
      // "slot:0" means the equipment tile with index 0. The prefix is checked first, so stoi runs
      // only on the text after the colon; a plain id such as "bandage" would make it throw.
      const bool slot = id.starts_with("slot:") && tiles[i].place == CardPlace::Equipment &&
                        tiles[i].index == std::stoi(id.substr(5));
      // An empty id must match nothing, or it could pick a tile that holds no card.
      if (slot || (!id.empty() && tiles[i].cardId == id)) {
        ASSERT_TRUE(panel.Tap(grid, i, *game));
        return;
      }
    }
    FAIL() << "no tile " << id;
  }

  // A press only queues its action. Call this between the press and the refresh that reads the
  // outcome, otherwise inventory and money are still as before.
  void Run() {
    game->Tick();
    game->Tick();
  }

  ShopInventory& Shop() { return *shop; }

 private:
  std::unique_ptr<ShopInventory> shop;
};

// One row of the table: prepare the run, open the panel of a context, tap at most one tile and
// compare the buttons and texts.
struct PanelCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  InventoryActionType context;
  std::function<void(CardPanelTest&)> setup;
  // Which grid to tap. The numbering differs by context, as the table's section headings tell, and
  // the value is not used when nothing is tapped.
  size_t grid;
  std::string tapped;  // a card id, "slot:N", or empty for no selection
  // Worked out after the setup: the shop's prices depend on its drawn modifiers.
  std::function<Buttons(CardPanelTest&)> expected;
  std::string noSelection;  // the text shown instead of a card, or empty when a card shows
};

// Adds the table row to the fixture. It is a class of its own so that the plain tests on
// CardPanelTest run once, without a parameter.
class CardPanelTable : public CardPanelTest, public ::testing::WithParamInterface<PanelCase> {};

// The setup comes before the panel's first refresh. The buttons are read straight after the tap
// with no refresh in between, so Tap itself has to bring the buttons and the large card up to
// date.
TEST_P(CardPanelTable, ButtonsShowReadAndPressAsTheContextSays) {
  const PanelCase& c = GetParam();
  c.setup(*this);
  CardPanelModel panel = CardPanelModel::ForContext(c.context);
  panel.Refresh(*game);
  if (!c.tapped.empty()) TapCard(panel, c.grid, c.tapped);
  const Buttons expected = c.expected(*this);
  for (size_t i = 0; i < CardPanelModel::BUTTONS; ++i) {
    SCOPED_TRACE("button " + std::to_string(i + 1));
    const ActionButton& button = panel.Button(i);
    // A button wrongly shown or hidden ends the case here, since its text and state would mean
    // nothing.
    ASSERT_EQ(button.shown, expected[i].has_value());
    if (!expected[i]) continue;
    EXPECT_EQ(button.text, expected[i]->text);
    EXPECT_EQ(button.pressable, expected[i]->pressable);
    EXPECT_FLOAT_EQ(button.textAlpha, expected[i]->pressable ? 1.0f : 0.5f);
    // A button that is shown but off still carries its action. Only the pressable flag holds it
    // back, so code must not take the presence of an action as leave to run it.
    EXPECT_TRUE(button.action.has_value());
  }
  EXPECT_EQ(panel.NoSelectionShown(), !c.noSelection.empty());
  if (!c.noSelection.empty()) {
    EXPECT_EQ(panel.NoSelectionText(), c.noSelection);
  }
  // A tap alone does not bring up the large card. Tapping the empty "slot:0" selects a tile
  // without a card, so the case expects "Nothing equipped" and no large card.
  EXPECT_EQ(panel.LargeCard().shown, c.noSelection.empty() && !c.tapped.empty());
}

// Wraps buttons known in advance as the function the table wants, holding its own copy. Places
// left out of the braces stay empty: Fixed({SCRAP_BANDAGE, USE}) expects the first two buttons and
// requires the rest to be hidden.
auto Fixed(Buttons buttons) {
  return [buttons](CardPanelTest&) { return buttons; };
}
auto Nothing() {
  return [](CardPanelTest&) {};
}

// The price of scrapping a single copy: the case with two bandages expects the same 3.
const Expected SCRAP_BANDAGE{Price("Scrap", 3)};
const Expected USE{"Use"};
const Expected INFO{"Info"};

// Rows are listed by context, and several come in pairs that differ in one condition, so a failure
// in just one of them points to that condition. The last argument names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Contexts, CardPanelTable,
    ::testing::Values(
        // ---- the inventory popup (grid 0: the slots, grid 1: the list)
        PanelCase{"InventoryNothingSelected", InventoryActionType::Inventory,
                  [](CardPanelTest& t) { t.Give("bandage"); }, 1, "", Fixed({}), "Pick a card"},
        PanelCase{"InventoryEmptySlot", InventoryActionType::Inventory, Nothing(), 0, "slot:0", Fixed({}),
                  "Nothing equipped"},
        PanelCase{"InventoryConsumable", InventoryActionType::Inventory,
                  [](CardPanelTest& t) { t.Give("bandage", 2); }, 1, "bandage", Fixed({SCRAP_BANDAGE, USE}), ""},
        PanelCase{"InventoryBattleOnlyConsumable", InventoryActionType::Inventory,
                  [](CardPanelTest& t) { t.Give("actionpotion"); }, 1, "actionpotion",
                  Fixed({Expected{Price("Scrap", 9)}}), ""},
        PanelCase{"InventoryRoomCard", InventoryActionType::Inventory, [](CardPanelTest& t) { t.Give("treasury"); },
                  1, "treasury", Fixed({Expected{Price("Scrap", 12)}, USE}), ""},
        PanelCase{"InventoryWeapon", InventoryActionType::Inventory, [](CardPanelTest& t) { t.Give("shortsword"); },
                  1, "shortsword", Fixed({Expected{Price("Scrap", 12)}, Expected{"Equip"}}), ""},
        PanelCase{"InventoryDiggingToolWithoutMine", InventoryActionType::Inventory,
                  [](CardPanelTest& t) { t.Give("pickaxe"); }, 1, "pickaxe",
                  Fixed({Expected{Price("Scrap", 9)}, Expected{"Equip", false}}), ""},
        PanelCase{"InventoryDiggingToolWithMine", InventoryActionType::Inventory,
                  [](CardPanelTest& t) {
                    t.Give("pickaxe");
                    // The one difference from the case before. With the skill learned, the same
                    // Equip button turns from off to on.
                    t.Hero().LearnSkill(SkillType::Mine);
                  },
                  1, "pickaxe", Fixed({Expected{Price("Scrap", 9)}, Expected{"Equip"}}), ""},
        PanelCase{"InventoryWornWeapon", InventoryActionType::Inventory,
                  [](CardPanelTest& t) {
                    t.Give("shortsword");
                    // Equipping takes the card out of the list, so it is tapped in the slot grid,
                    // where the second button reads "Take off".
                    t.Inventory().Equip(*t.Inventory().GetCard("shortsword"));
                  },
                  0, "slot:0", Fixed({Expected{Price("Scrap", 12)}, Expected{"Take off"}}), ""},
        // ---- the end of a floor (grid 0: the inventory, grid 1: the backpack)
        PanelCase{
            "FloorEndNothingSelectedAllFits", InventoryActionType::EndScreen,
            [](CardPanelTest& t) { t.Give("bandage"); }, 0, "",
            Fixed({std::nullopt, Expected{"All to inventory", false}, std::nullopt, Expected{"All to backpack"}}),
            "Pick a card"},
        PanelCase{"FloorEndNothingSelectedTooMuch", InventoryActionType::EndScreen,
                  [](CardPanelTest& t) {
                    // Seven cards are more than the backpack takes, and the button goes off as a
                    // whole; it does not offer to move just those that fit.
                    for (const char* id : {"shortsword", "axe", "dagger", "mace", "spear", "torch", "map"})
                      t.Give(id);
                  },
                  0, "",
                  Fixed({std::nullopt, Expected{"All to inventory", false}, std::nullopt,
                         Expected{"All to backpack", false}}),
                  "Pick a card"},
        PanelCase{
            "FloorEndNothingSelectedAllPacked", InventoryActionType::EndScreen,
            [](CardPanelTest& t) {
              t.Give("torch");
              // With the only card packed, nothing is left to move to the backpack, so the two
              // "All to" buttons swap their states compared with the first case of this group.
              t.Pack("torch");
            },
            0, "",
            Fixed({std::nullopt, Expected{"All to inventory"}, std::nullopt, Expected{"All to backpack", false}}),
            "Pick a card"},
        PanelCase{"FloorEndInventoryCard", InventoryActionType::EndScreen,
                  [](CardPanelTest& t) { t.Give("bandage"); }, 0, "bandage",
                  Fixed({SCRAP_BANDAGE, Expected{"To backpack"}, INFO}), ""},
        PanelCase{"FloorEndInventoryCardBackpackFull", InventoryActionType::EndScreen,
                  [](CardPanelTest& t) {
                    t.Give("bandage");
                    // Six packed cards fill the backpack while the bandage stays in the inventory.
                    // Each card is given and packed in turn, so the second spear is a new copy and
                    // takes up room as well.
                    for (const char* id : {"shortsword", "axe", "dagger", "mace", "spear", "spear"}) {
                      t.Give(id);
                      t.Pack(id);
                    }
                  },
                  0, "bandage", Fixed({SCRAP_BANDAGE, Expected{"To backpack", false}, INFO}), ""},
        PanelCase{"FloorEndBackpackCard", InventoryActionType::EndScreen,
                  [](CardPanelTest& t) {
                    t.Give("torch");
                    t.Pack("torch");
                  },
                  1, "torch", Fixed({std::nullopt, Expected{"To inventory"}, INFO}), ""},
        // ---- the shop (grid 0: its stock, grid 1: its best offers, grid 2: the hero's cards)
        PanelCase{"ShopNothingSelected", InventoryActionType::Shop, [](CardPanelTest& t) { t.OpenShop(); }, 0, "",
                  Fixed({}), "Pick a card"},
        PanelCase{"ShopAffordable", InventoryActionType::Shop,
                  [](CardPanelTest& t) {
                    t.Shop().AddCard("healingpoison");
                    t.OpenShop();
                    // Exactly the asked price: the edge at which buying must still be possible.
                    // The next case has one coin less and expects the button off.
                    t.Inventory().money = t.Shop().QuotedSellPrice(*t.Shop().GetCard("healingpoison"));
                  },
                  0, "healingpoison",
                  [](CardPanelTest& t) {
                    // The quote is asked for again when the row is checked, because it is not a
                    // fixed number that could be written in the table.
                    return Buttons{
                        Expected{Price("Buy", t.Shop().QuotedSellPrice(*t.Shop().GetCard("healingpoison")))}};
                  },
                  ""},
        PanelCase{"ShopTooDear", InventoryActionType::Shop,
                  [](CardPanelTest& t) {
                    t.Shop().AddCard("healingpoison");
                    t.OpenShop();
                    t.Inventory().money = t.Shop().QuotedSellPrice(*t.Shop().GetCard("healingpoison")) - 1;
                  },
                  0, "healingpoison",
                  [](CardPanelTest& t) {
                    return Buttons{
                        Expected{Price("Buy", t.Shop().QuotedSellPrice(*t.Shop().GetCard("healingpoison"))), false}};
                  },
                  ""},
        PanelCase{"ShopBuysWhatItCanPay", InventoryActionType::Shop,
                  [](CardPanelTest& t) {
                    t.Give("axe");
                    t.OpenShop();
                    // Here the shop's purse is the limit. It holds exactly what the axe costs it,
                    // which must be enough; the next case takes one coin away, and the button
                    // still names the price but is off.
                    t.Shop().money = t.Shop().QuotedBuyPrice(*t.Inventory().GetCard("axe"));
                  },
                  2, "axe",
                  [](CardPanelTest& t) {
                    return Buttons{Expected{Price("Sell", t.Shop().QuotedBuyPrice(*t.Inventory().GetCard("axe")))}};
                  },
                  ""},
        PanelCase{
            "ShopPurseTooThin", InventoryActionType::Shop,
            [](CardPanelTest& t) {
              t.Give("axe");
              t.OpenShop();
              t.Shop().money = t.Shop().QuotedBuyPrice(*t.Inventory().GetCard("axe")) - 1;
            },
            2, "axe",
            [](CardPanelTest& t) {
              return Buttons{Expected{Price("Sell", t.Shop().QuotedBuyPrice(*t.Inventory().GetCard("axe"))), false}};
            },
            ""}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------- what presses do

TEST_F(CardPanelTest, RecyclingOneOfSeveralKeepsTheTileAndTheLastCopyClearsThePanel) {
  Give("bandage", 2);
  CardPanelModel panel = CardPanelModel::ForContext(InventoryActionType::Inventory);
  TapCard(panel, 1, "bandage");
  ASSERT_TRUE(panel.Press(0, *game));
  Run();
  panel.Refresh(*game);
  // The selection outlives the rebuilding of the tiles: two bandages became one, and the same card
  // is still selected, so the next press needs no new tap.
  ASSERT_NE(panel.SelectedTile(), nullptr);
  EXPECT_EQ(panel.SelectedTile()->cardId, "bandage");
  EXPECT_EQ(panel.SelectedTile()->quantity, 1);
  EXPECT_EQ(Inventory().money, 3);

  ASSERT_TRUE(panel.Press(0, *game));
  Run();
  panel.Refresh(*game);
  EXPECT_EQ(panel.SelectedTile(), nullptr);
  EXPECT_TRUE(panel.NoSelectionShown());
  EXPECT_FALSE(panel.Button(0).shown);
  // Two scraps at 3 each.
  EXPECT_EQ(Inventory().money, 6);
}

TEST_F(CardPanelTest, EquippingDropsTheSelectionAndTheCardMovesToItsSlot) {
  Give("shortsword");
  CardPanelModel panel = CardPanelModel::ForContext(InventoryActionType::Inventory);
  TapCard(panel, 1, "shortsword");
  ASSERT_TRUE(panel.Press(1, *game));
  // Checked before Run: the press itself drops the selection, while the card moves only when the
  // queued action is carried out.
  EXPECT_FALSE(panel.HasSelection());
  Run();
  panel.Refresh(*game);
  EXPECT_EQ(panel.Grid(0).tiles[0].cardId, "shortsword");
  EXPECT_TRUE(panel.Grid(1).tiles.empty());
  EXPECT_TRUE(panel.Grid(1).emptyNoteShown);
}

// Both ways of being unavailable are tried: the Equip button is shown but off, as the hero has not
// learned to mine, and the fourth button is hidden. Press must answer false and leave the queue
// empty in each case.
TEST_F(CardPanelTest, AButtonThatCannotBePressedQueuesNothing) {
  Give("pickaxe");
  CardPanelModel panel = CardPanelModel::ForContext(InventoryActionType::Inventory);
  TapCard(panel, 1, "pickaxe");
  EXPECT_FALSE(panel.Press(1, *game));
  EXPECT_FALSE(panel.Press(3, *game));  // hidden
  EXPECT_EQ(game->actions.Pending(), 0u);
}

// The shop's rule from the player's side: the buy button of a card the hero cannot afford is off, and
// comes on once a sale has raised the money enough.
TEST_F(CardPanelTest, SellingRaisesTheMoneyUntilTheBuyButtonComesOn) {
  Shop().AddCard("healingpoison");
  Give("axe");
  // Ample money for the shop, so that its purse cannot block the sale.
  Shop().money = 1000;
  OpenShop();
  const int32_t asked = Shop().QuotedSellPrice(*Shop().GetCard("healingpoison"));
  const int32_t paid = Shop().QuotedBuyPrice(*Inventory().GetCard("axe"));
  // Just short enough for the sale to close the gap. With 50 asked and 20 paid the hero starts
  // with 30, reaches 50 by selling the axe and ends with 0. If the axe brings more than is asked,
  // he starts from 0 instead of a negative sum.
  const int32_t money = std::max(0, asked - paid);
  Inventory().money = money;
  // Guards the test's own premise: were the shop to pay nothing for the axe, the hero could afford
  // the card from the start.
  ASSERT_LT(money, asked);
  CardPanelModel panel = CardPanelModel::ForContext(InventoryActionType::Shop);
  TapCard(panel, 0, "healingpoison");
  EXPECT_FALSE(panel.Button(0).pressable);

  // Tapping in another grid moves the selection there, so the first button now sells the axe
  // instead of buying the potion.
  TapCard(panel, 2, "axe");
  ASSERT_TRUE(panel.Press(0, *game));
  Run();
  panel.Refresh(*game);
  EXPECT_FALSE(panel.HasSelection()) << "the last copy was sold";
  EXPECT_EQ(Inventory().money, money + paid);

  TapCard(panel, 0, "healingpoison");
  EXPECT_TRUE(panel.Button(0).pressable);
  ASSERT_TRUE(panel.Press(0, *game));
  Run();
  EXPECT_NE(Inventory().GetCard("healingpoison"), nullptr);
  // Uses the price quoted before the sale, so the test also requires that selling the axe leaves
  // the potion's price unchanged.
  EXPECT_EQ(Inventory().money, money + paid - asked);
}

TEST_F(CardPanelTest, TheBattleBarUsesATappedCardAtOnceAndOnlyWhileItemsAreLive) {
  Give("healingpoison");
  Give("torch");
  CardPanelModel panel = CardPanelModel::ForContext(InventoryActionType::Battle);
  // No battle is running here, so the inputs are taken from the game and the one flag that matters
  // is set by hand. The same inputs go to both Refresh and Tap, so that the tiles and the tap
  // agree on it.
  CardPanelInputs inputs = CardPanelInputs::FromGame(*game);
  inputs.battleItemsLive = false;
  panel.Refresh(inputs);
  ASSERT_EQ(panel.Grid(0).tiles.size(), 1u) << "only cards usable in battle";
  EXPECT_FALSE(panel.Grid(0).interactable);
  EXPECT_FALSE(panel.Tap(0, 0, game->actions, inputs));
  EXPECT_EQ(game->actions.Pending(), 0u);

  inputs.battleItemsLive = true;
  panel.Refresh(inputs);
  // In this context the tap itself queues the action: no card stays selected and no button press
  // follows.
  EXPECT_TRUE(panel.Tap(0, 0, game->actions, inputs));
  ASSERT_EQ(game->actions.Pending(), 1u);
  EXPECT_FALSE(panel.HasSelection());
}

// ------------------------------------------------------------------------------------------- grids

TEST_F(CardPanelTest, StacksFillTilesOfTheStackSizeAndALimitedGridPadsAndMarksTheOverflow) {
  Give("bandage", 12);
  CardGridModel stacked;
  stacked.config = {.source = CardSource::HeroList};
  // The last value is the hero's capacity, which comes back below as a limit of 3. The inventory
  // is passed by pointer, so later changes to it show up at the next Build.
  const CardSources sources{&Inventory(), nullptr, 3.0f};
  stacked.Build(sources, {});
  std::vector<int32_t> quantities;
  for (const CardTile& tile : stacked.tiles) quantities.push_back(tile.quantity);
  // Twelve bandages in stacks of at most five: two full tiles and a remainder of two.
  EXPECT_EQ(quantities, (std::vector<int32_t>{5, 5, 2}));
  EXPECT_TRUE(stacked.tiles[0].quantityShown);
  EXPECT_EQ(stacked.tiles[2].ordinal, 2);

  CardGridModel copies;
  copies.config = {.source = CardSource::HeroList, .stackItems = false};
  copies.Build(sources, {});
  EXPECT_EQ(copies.tiles.size(), 12u);
  // The line counts cards against the capacity, 12 of 3. This grid is not limited, so it still
  // shows all twelve tiles.
  EXPECT_EQ(copies.itemsText, GameText().CapacityLine(12, 3));

  CardGridModel limited;
  limited.config = {.source = CardSource::HeroList, .isLimited = true, .usePlayerCapacity = true};
  limited.Build(sources, {});
  // The limit counts tiles and not cards: twelve bandages make three stacks, which fill the three
  // places exactly, so the third tile is not over the limit.
  ASSERT_EQ(limited.itemsLimit, 3);
  EXPECT_FALSE(limited.tiles[2].overLimit);
  EXPECT_TRUE(limited.tiles[2].HasCard());
  EXPECT_TRUE(limited.IsFull());
  Inventory().cards.clear();
  limited.Build(sources, {});
  EXPECT_EQ(limited.tiles.size(), 3u) << "padded to its limit";
  // The padding counts here: even with no cards the grid has three tiles, so it is not empty and
  // shows no note. Fullness, in contrast, looks at the cards, and the grid is no longer full.
  EXPECT_FALSE(limited.IsEmpty());
  EXPECT_FALSE(limited.IsFull());
  EXPECT_FALSE(limited.emptyNoteShown);

  // Twenty bandages make four stacks of five. The fourth, at index 3, is the first beyond the
  // limit; it is kept and marked, not cut off.
  Give("bandage", 20);
  limited.Build(sources, {});
  EXPECT_TRUE(limited.tiles[3].overLimit);
  EXPECT_FALSE(limited.tiles[2].overLimit);
}

TEST_F(CardPanelTest, SlotsShowPlaceholdersWornCardsWithTheirWearAndFollowTheFilter) {
  Give("shortsword");
  // Worn down before it is put on, to show that the wear goes with the card into the slot's tile.
  Inventory().GetCard("shortsword")->durability = 0.4f;
  Inventory().Equip(*Inventory().GetCard("shortsword"));
  Give("torch");
  CardPanelModel panel = CardPanelModel::ForContext(InventoryActionType::Inventory);
  panel.Refresh(*game);
  const CardGridModel& slots = panel.Grid(0);
  // One tile for each slot the fixture empties, filled or not. The weapon comes first, a ring slot
  // is at index 3 and the utility slot is last.
  ASSERT_EQ(slots.tiles.size(), 6u);
  EXPECT_EQ(slots.tiles[0].cardId, "shortsword");
  EXPECT_TRUE(slots.tiles[0].durabilityShown);
  EXPECT_FLOAT_EQ(slots.tiles[0].durability, 0.4f);
  EXPECT_TRUE(slots.tiles[3].placeholder);
  EXPECT_EQ(slots.tiles[3].picture, CardGridModel::EmptySlotPicture(EquipmentType::Ring));
  EXPECT_EQ(slots.tiles[5].picture, "ui/slot-utility");

  // A new filter is followed by a refresh before the grids are read. Filtering for consumables
  // hides the slots altogether and leaves the torch in the list.
  panel.SetFilter(CardType::Consumable);
  panel.Refresh(*game);
  EXPECT_FALSE(panel.Grid(0).shown);
  ASSERT_EQ(panel.Grid(1).tiles.size(), 1u);
  EXPECT_EQ(panel.Grid(1).tiles[0].cardId, "torch");
  panel.SetFilter(CardType::Equipment);
  panel.Refresh(*game);
  EXPECT_TRUE(panel.Grid(0).shown);
  // The torch is filtered out, and the sword is worn, so it appears among the slots and not in the
  // list.
  EXPECT_TRUE(panel.Grid(1).tiles.empty());
}

TEST_F(CardPanelTest, ShopColumnsCarryTheirPricesLabelsAndMoney) {
  Shop().AddCard("torch");
  Shop().AddCard("torch");
  Shop().money = 77;
  Give("axe");
  Inventory().money = 5;
  OpenShop();
  CardPanelModel panel = CardPanelModel::ForContext(InventoryActionType::Shop);
  panel.Refresh(*game);
  const CardTile& stock = panel.Grid(0).tiles.at(0);
  // Two torches share the tile, yet the price is that of a single one; "x2" tells the number apart
  // from it.
  EXPECT_EQ(stock.price, Shop().QuotedSellPrice(*Shop().GetCard("torch")));
  EXPECT_EQ(stock.priceText, GameText().Price(stock.price));
  EXPECT_EQ(stock.quantityText, "x2");
  EXPECT_EQ(stock.title, "Torch");
  EXPECT_EQ(panel.Grid(0).moneyText, GameText().Price(77));
  const CardTile& mine = panel.Grid(2).tiles.at(0);
  EXPECT_EQ(mine.price, Shop().QuotedBuyPrice(*Inventory().GetCard("axe")));
  // Selling to the shop must bring more than scrapping the same card.
  EXPECT_GT(mine.price, Inventory().GetCard("axe")->RecyclePrice());
  EXPECT_EQ(panel.Grid(2).moneyText, GameText().Price(5));
  ASSERT_EQ(panel.Grid(1).tiles.size(), 1u) << "the best offer among one kind of card";
}

TEST_F(CardPanelTest, TheLargeCardShowsKindPriceAndOneTagPerModifier) {
  Give("warhammer");
  CardPanelModel panel = CardPanelModel::ForContext(InventoryActionType::Inventory);
  TapCard(panel, 1, "warhammer");
  const LargeCardModel& card = panel.LargeCard();
  ASSERT_TRUE(card.shown);
  EXPECT_EQ(card.titleKey, "CARD_TITLE_WARHAMMER");
  EXPECT_EQ(card.typeTagKey, "CARD_LABEL_WEAPON");
  EXPECT_EQ(card.typeTag, "Weapon");
  EXPECT_EQ(card.priceText, GameText().Price(30));
  ASSERT_EQ(card.tags.size(), 3u);
  EXPECT_EQ(card.tags[0].text, "+11 DMG");
  // Only the start is compared, so the wording after the percentage is free to change.
  EXPECT_EQ(card.tags[1].text.substr(0, 4), "-10%");
  // The text colour has to follow from each tag's own background, so a new background colour needs
  // no change here.
  for (const CardTag& tag : card.tags)
    EXPECT_EQ(tag.textColor, UIManager::AdjustTextColorToBackground(tag.background));

  Give("treasury");
  TapCard(panel, 1, "treasury");
  EXPECT_EQ(panel.LargeCard().typeTagKey, "CARD_ROOM_TYPE");
  // A room card has no modifiers, and the three tags of the card shown before must not linger.
  EXPECT_TRUE(panel.LargeCard().tags.empty());
}

}  // namespace
}  // namespace cryptmoor::testing
