// The card tiles over rooms: the offer rule on plain situations, then the bars of a live run and what
// their tiles do.
#include <gtest/gtest.h>

#include "../../core/game/GameFixture.h"
#include "ui/models/RoomActionsBarModel.h"

namespace cryptmoor::testing {
namespace {

// Checks the offer rule apart from the game, then the bars inside it. Offer is called on
// situations filled in by hand, mostly Calm with a few fields changed, and the ids of its tiles
// are compared in order. The fixture's test refreshes a model from a live run, presses tiles and
// looks at what the game did. The first number given to Consumable and RoomCard is the card's
// index, which the tiles' actions carry back. Presses take effect on the next Tick, and the bars
// follow only after another Refresh.
RoomBarCard Consumable(int32_t index, ConsumableType type, const std::string& id) {
  return {index, id, CardType::Consumable, type, "cards/" + id, 1, {}, {}};
}
RoomBarCard RoomCard(int32_t index, const std::string& id) {
  return {index, id, CardType::Room, ConsumableType::None, "cards/" + id, 1, {}, {}};
}

// The hero's cards in every case below (inventory order): the torch comes before the bandage on purpose.
std::vector<RoomBarCard> Pack() {
  return {Consumable(0, ConsumableType::Torch, "torch"),
          Consumable(1, ConsumableType::Bandage, "bandage"),
          RoomCard(2, "treasury"),
          Consumable(3, ConsumableType::Berries, "berries"),
          Consumable(4, ConsumableType::EnergyDrink, "energydrink"),
          Consumable(5, ConsumableType::Ladder, "ladder"),
          Consumable(6, ConsumableType::Seeds, "seeds"),
          RoomCard(7, "chapel"),
          Consumable(8, ConsumableType::HealingPotion, "healingpoison")};
}

// A fed, healthy hero standing in a lit corridor with no free slots and no hole: nothing to offer.
RoomBarSituation Calm() {
  RoomBarSituation s;
  s.roomType = RoomType::Corridor;
  s.heroPresent = true;
  // Exactly at the maximum counts as full; the hungry case shows that 99.5 of 100 already asks for
  // food.
  s.hunger = s.maxHunger = 100;
  s.health = s.maxHealth = 50;
  s.lit = true;
  s.cards = Pack();
  return s;
}

// Keeps the order of the tiles, which is part of the rule under test.
std::vector<std::string> Ids(const std::vector<RoomBarTile>& tiles) {
  std::vector<std::string> ids;
  for (const auto& tile : tiles) ids.push_back(tile.card.cardId);
  return ids;
}

TEST(RoomActionsBarOffer, FollowsTheHeroTheRoomAndTheCards) {
  struct Case {
    const char* what;
    // Edits a fresh Calm situation, so a case names only what differs and nothing carries over to
    // the next one.
    std::function<void(RoomBarSituation&)> change;
    std::vector<std::string> offered;
  };
  const std::vector<Case> cases = {
      {"nothing needed, nothing fits", [](RoomBarSituation&) {}, {}},
      {"bleeding", [](RoomBarSituation& s) { s.bleeding = true; }, {"bandage"}},
      {"bleeding in the dark with a free wall slot: help first, then the torch",
       [](RoomBarSituation& s) {
         // The torch has the lower index in the pack, so this order can only come from the rule
         // and not from the inventory.
         s.bleeding = true;
         s.lit = false;
         s.freeWallSlots = 1;
       },
       {"bandage", "torch"}},
      {"dark but no free wall slot", [](RoomBarSituation& s) { s.lit = false; }, {}},
      {"hungry", [](RoomBarSituation& s) { s.hunger = 99.5f; }, {"berries"}},
      {"full and wounded", [](RoomBarSituation& s) { s.health = 10; }, {}},
      {"the Fatty full and wounded",
       [](RoomBarSituation& s) {
         // Being full does not stop the Fatty from eating while wounded, here at 10 of 50; at full
         // health the next case offers nothing. The healing potion in the pack is offered in
         // neither wounded case.
         s.fatty = true;
         s.health = 10;
       },
       {"berries"}},
      {"the Fatty full and healthy", [](RoomBarSituation& s) { s.fatty = true; }, {}},
      {"tired", [](RoomBarSituation& s) { s.tired = true; }, {"energydrink"}},
      {"hung over", [](RoomBarSituation& s) { s.hangover = true; }, {"energydrink"}},
      {"under a hole", [](RoomBarSituation& s) { s.holeAbove = true; }, {"ladder"}},
      {"a lit cave with free floor",
       [](RoomBarSituation& s) {
         // Seeds need a cave, light and free floor together. The three cases after this one each
         // take one of these away, and the seeds go.
         s.roomType = RoomType::Cave;
         s.freeFloorSlots = 2;
       },
       {"seeds"}},
      {"a dark cave with free floor: a torch, no seeds",
       [](RoomBarSituation& s) {
         s.roomType = RoomType::Cave;
         s.lit = false;
         s.freeFloorSlots = 2;
         s.freeWallSlots = 1;
       },
       {"torch"}},
      {"a lit corridor with free floor", [](RoomBarSituation& s) { s.freeFloorSlots = 2; }, {}},
      {"a full cave", [](RoomBarSituation& s) { s.roomType = RoomType::Cave; }, {}},
      {"everything at once: four tiles, help before placing",
       [](RoomBarSituation& s) {
         // Five cards would fit here: bandage, berries, energy drink, torch and ladder. Four is
         // the limit, so the ladder, last in order, drops out.
         s.bleeding = s.tired = true;
         s.hunger = 10;
         s.lit = false;
         s.freeWallSlots = 1;
         s.holeAbove = true;
       },
       {"bandage", "berries", "energydrink", "torch"}},
      {"a revealed room the hero is not in",
       [](RoomBarSituation& s) {
         // Without the hero in the room neither his bleeding nor the hole above counts.
         s.heroPresent = false;
         s.bleeding = true;
         s.holeAbove = true;
       },
       {}},
      {"a reachable hidden room: its room cards only, whatever the hero needs",
       [](RoomBarSituation& s) {
         // An unknown room takes room cards only, in pack order: the treasury at index 2, then the
         // chapel at index 7. The bandage is left out although the hero bleeds.
         s.roomType = RoomType::Unknown;
         s.heroPresent = false;
         s.reachable = true;
         s.bleeding = true;
       },
       {"treasury", "chapel"}},
      {"a hidden room out of reach",
       [](RoomBarSituation& s) {
         // Reachable keeps its default here, and that alone separates this case from the one
         // before.
         s.roomType = RoomType::Unknown;
         s.heroPresent = false;
       },
       {}},
  };
  for (const Case& c : cases) {
    RoomBarSituation s = Calm();
    c.change(s);
    // The cell goes into the tiles' actions, not into the ids compared here; the next test checks
    // it.
    EXPECT_EQ(Ids(RoomActionsBarModel::Offer(s, Cell(2, 3))), c.offered) << c.what;
  }
}

TEST(RoomActionsBarOffer, ShowsAtMostFourRoomCardsAndNamesWhatEachTilePresses) {
  RoomBarSituation s;
  s.roomType = RoomType::Unknown;
  s.reachable = true;
  // The indexes start at 1 because the bandage, put in front afterwards, takes 0. That also makes
  // a tile's position differ from its card's index, so mixing the two up would show.
  for (int32_t i = 0; i < 6; ++i) s.cards.push_back(RoomCard(i + 1, "room" + std::to_string(i)));
  s.cards.insert(s.cards.begin(), Consumable(0, ConsumableType::Bandage, "bandage"));
  const auto tiles = RoomActionsBarModel::Offer(s, Cell(4, 1));
  EXPECT_EQ(Ids(tiles), (std::vector<std::string>{"room0", "room1", "room2", "room3"}));
  // The numbers are the card's index and then the two parts of the cell: room0 has index 1 and the
  // cell is (4, 1), hence 1, 4, 1.
  EXPECT_EQ(tiles[0].action, PlayerAction(ActionNames::PLAY_ROOM_CARD, {1, 4, 1}));
  EXPECT_EQ(tiles[3].action, PlayerAction(ActionNames::PLAY_ROOM_CARD, {4, 4, 1}));

  RoomBarSituation wounded = Calm();
  wounded.bleeding = true;
  const auto bandage = RoomActionsBarModel::Offer(wounded, Cell(4, 1));
  ASSERT_EQ(bandage.size(), 1u);
  // Using a card needs no cell, only its index, which is 1 for the bandage in Pack.
  EXPECT_EQ(bandage[0].action, PlayerAction(ActionNames::USE_CARD, {1}));
}

class RoomActionsBarRun : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartRun("Monk", 7);
  }
  // Returns null when the room has no bar. The pointer leads into the model's own bars, so look it
  // up again after every Refresh.
  const RoomBar* BarAt(const RoomActionsBarModel& model, Cell cell) {
    for (const RoomBar& bar : model.Bars())
      if (bar.cell == cell) return &bar;
    return nullptr;
  }
};

// A room card tile puts up the reveal marker of its room and spends nothing; the marker spends the card,
// the cancel marker leaves it. A consumable tile uses the card at once, and its tile goes with the need.
TEST_F(RoomActionsBarRun, TilesPlayRoomCardsThroughTheMarkerAndUseConsumablesAtOnce) {
  const std::vector<Cell> reachable = Manager().ValidRevealCells();
  ASSERT_FALSE(reachable.empty()) << "the start room has a hidden neighbour";
  const Cell target = reachable.front();
  Inventory().AddCard("chapel");
  Inventory().AddCard("bandage");
  Hero().AddStatus(StatusType::Bleeding);

  RoomActionsBarModel model;
  model.Refresh(*game);
  const RoomBar* own = BarAt(model, Manager().PlayerRoomCell());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(Ids(own->tiles), std::vector<std::string>{"bandage"});
  const RoomBar* hidden = BarAt(model, target);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(Ids(hidden->tiles), std::vector<std::string>{"chapel"});
  // One bar for the hero's own room and one for each reachable hidden room, as the chapel card
  // fits them all.
  EXPECT_EQ(model.Bars().size(), 1 + reachable.size());

  // Press wants the bar's position in the list, which is the distance from the first bar.
  const size_t hiddenBar = static_cast<size_t>(hidden - model.Bars().data());
  ASSERT_TRUE(model.Press(*game, hiddenBar, 0));
  game->Tick();
  // A reference, so the later checks through it see the state after the cancel as well.
  const LevelMapModes& modes = game->ui.MapModes();
  ASSERT_TRUE(modes.IsRoomTransform());
  ASSERT_EQ(modes.Markers().size(), 1u);
  EXPECT_EQ(modes.Markers()[0].location, target);
  EXPECT_NE(Inventory().GetCard("chapel"), nullptr) << "playing the tile spends nothing yet";
  model.Refresh(*game);
  EXPECT_TRUE(model.Bars().empty()) << "while the markers are up they are what a tap does";

  Do(ActionNames::TAP_CANCEL_MARKER);
  EXPECT_FALSE(modes.IsRoomTransform());
  EXPECT_NE(Inventory().GetCard("chapel"), nullptr) << "cancelling keeps the card";

  // The bars were empty while the marker was up, so the chapel's tile has to be fetched anew
  // before it can be pressed again.
  model.Refresh(*game);
  hidden = BarAt(model, target);
  ASSERT_NE(hidden, nullptr);
  ASSERT_TRUE(model.Press(*game, static_cast<size_t>(hidden - model.Bars().data()), 0));
  game->Tick();
  // Marker 0 is the only one, as checked above.
  Do(ActionNames::TAP_MARKER, {0});
  game->Tick();
  EXPECT_EQ(Floor().GetRoom(target)->Type(), RoomType::Chapel);
  EXPECT_EQ(Inventory().GetCard("chapel"), nullptr) << "the marker spent the card";

  // The reveal took a turn, and the bleeding with it: the bandage went with the need.
  model.Refresh(*game);
  EXPECT_EQ(BarAt(model, Manager().PlayerRoomCell()), nullptr);
  // The bandage was never used, only no longer needed, so bleeding again brings its tile back.
  Hero().AddStatus(StatusType::Bleeding);
  model.Refresh(*game);
  own = BarAt(model, Manager().PlayerRoomCell());
  ASSERT_NE(own, nullptr);
  ASSERT_TRUE(model.Press(*game, static_cast<size_t>(own - model.Bars().data()), 0));
  game->Tick();
  EXPECT_FALSE(Hero().HasStatus(StatusType::Bleeding));
  EXPECT_EQ(Inventory().GetCard("bandage"), nullptr);
  model.Refresh(*game);
  EXPECT_EQ(BarAt(model, Manager().PlayerRoomCell()), nullptr) << "nothing left to offer here";
}

}  // namespace
}  // namespace cryptmoor::testing
