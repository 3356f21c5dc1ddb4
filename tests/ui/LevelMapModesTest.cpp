/*
 * Checks the two map modes, mining and room transformation, with hooks in place of the game.
 * Turning a mode on asks the hooks for cells and puts a marker on each, plus a cancel marker on
 * the player's room. Tapping a marker passes its cell to the matching hook and ends the mode,
 * while cancelling or leaving ends it without acting. The two modes share one set of markers, so
 * starting one ends the other.
 */
#include <gtest/gtest.h>

#include "ui/LevelMapModes.h"

namespace cryptmoor {
namespace {

struct ModesFixture : ::testing::Test {
  void SetUp() override {
    // Read through this on each call, so a test can change the answer after SetUp.
    modes.hooks.canMine = [this] { return canMine; };
    // The order matters: markers follow it, so index 0 is (3, 2) and index 1 is (1, 2).
    modes.hooks.miningLocations = [] { return std::vector<Cell>{Cell(3, 2), Cell(1, 2)}; };
    modes.hooks.mine = [this](Cell cell) { mined.push_back(cell); };
    modes.hooks.playerRoom = [] { return Cell(2, 2); };
    modes.hooks.revealLocations = [] { return std::vector<Cell>{Cell(2, 3)}; };
    // Clearing heldCard makes this lookup fail, which is how a test takes the card away from the
    // hero.
    modes.hooks.findCard = [this](const std::string& id) { return id == heldCard ? card : nullptr; };
    modes.hooks.transformRoom = [this](Cell cell, Card&) { transformed.push_back(cell); };
  }
  LevelMapModes modes;
  bool canMine = true;
  std::vector<Cell> mined;
  std::vector<Cell> transformed;
  Card* card = reinterpret_cast<Card*>(&mined);  // never read: the hooks only pass it on
  std::string heldCard = "treasury";             // the card the hero still holds
};

TEST_F(ModesFixture, MiningPutsAMarkerOnEveryDigAndEndsAfterOne) {
  modes.ToggleMining(true);
  ASSERT_TRUE(modes.IsMiningOn());
  ASSERT_EQ(modes.Markers().size(), 2u);
  EXPECT_EQ(modes.Markers()[1].location, Cell(1, 2));
  EXPECT_EQ(modes.MaskedRooms().size(), 2u);
  EXPECT_TRUE(modes.CancelMarker().shown);
  EXPECT_EQ(modes.CancelMarker().location, Cell(2, 2));

  EXPECT_TRUE(modes.ClickMarker(1));
  EXPECT_EQ(mined, std::vector<Cell>{Cell(1, 2)});
  EXPECT_FALSE(modes.IsMiningOn());
  EXPECT_TRUE(modes.Markers().empty());
  EXPECT_TRUE(modes.MaskedRooms().empty());
  EXPECT_FALSE(modes.CancelMarker().shown);
  // The mode took its markers down, so index 0 no longer names one and the tap is reported as not
  // handled.
  EXPECT_FALSE(modes.ClickMarker(0));
}

TEST_F(ModesFixture, MiningIsRefusedWhenTheHeroCannotDig) {
  canMine = false;
  modes.ToggleMining();
  EXPECT_FALSE(modes.IsMiningOn());
  EXPECT_TRUE(modes.Markers().empty());
}

TEST_F(ModesFixture, TheTwoModesExcludeEachOther) {
  modes.ToggleMining(true);
  modes.ToggleRoomTransform(true, std::string("treasury"));
  EXPECT_FALSE(modes.IsMiningOn());
  EXPECT_TRUE(modes.IsRoomTransform());
  // The count drops from two digs to the one reveal location, so no mining marker was left behind.
  ASSERT_EQ(modes.Markers().size(), 1u);
  EXPECT_EQ(modes.Markers()[0].location, Cell(2, 3));

  modes.ToggleMining(true);
  EXPECT_TRUE(modes.IsMiningOn());
  EXPECT_FALSE(modes.IsRoomTransform());
  EXPECT_EQ(modes.Markers().size(), 2u);

  // The cancel marker turns the running mode off.
  EXPECT_TRUE(modes.ClickCancel());
  EXPECT_FALSE(modes.IsMiningOn());
  // Cancelling goes through no dig, although both markers were up.
  EXPECT_TRUE(mined.empty());
}

TEST_F(ModesFixture, ACardPlayedOnOneRoomOffersOnlyThatRoom) {
  // With a cell given, revealLocations is not consulted: its (2, 3) gets no marker.
  modes.ToggleRoomTransform(true, Cell(5, 5), "treasury");
  ASSERT_EQ(modes.Markers().size(), 1u);
  EXPECT_EQ(modes.Markers()[0].location, Cell(5, 5));
  modes.ClickMarker(0);
  EXPECT_EQ(transformed, std::vector<Cell>{Cell(5, 5)});
  EXPECT_FALSE(modes.IsRoomTransform());

  // Without a card nothing is offered.
  modes.ToggleRoomTransform(true, Cell(5, 5), "");
  EXPECT_FALSE(modes.IsRoomTransform());
}

// The card is looked up when the marker is tapped: one that left the hero meanwhile plays nothing.
TEST_F(ModesFixture, AMarkerWhoseCardIsGoneEndsTheModeAndTransformsNothing) {
  modes.ToggleRoomTransform(true, Cell(5, 5), "treasury");
  EXPECT_EQ(modes.RoomCardId(), "treasury");
  heldCard.clear();
  // The tap still counts as handled, though nothing is transformed; the return value tells that a
  // marker was there, not that the card worked.
  EXPECT_TRUE(modes.ClickMarker(0));
  EXPECT_TRUE(transformed.empty());
  EXPECT_FALSE(modes.IsRoomTransform());
  EXPECT_TRUE(modes.RoomCardId().empty());
  EXPECT_TRUE(modes.Markers().empty());
}

TEST_F(ModesFixture, LeavingTheLevelScreenEndsEitherMode) {
  // Both modes run on the same object, so the second round also shows that ending the first left
  // it usable.
  for (bool mining : {true, false}) {
    if (mining) {
      modes.ToggleMining(true);
    } else {
      modes.ToggleRoomTransform(true, std::string("treasury"));
    }
    // Without markers at this point the checks after EndModes would pass trivially.
    ASSERT_FALSE(modes.Markers().empty());
    modes.EndModes();
    EXPECT_FALSE(modes.IsMiningOn());
    EXPECT_FALSE(modes.IsRoomTransform());
    EXPECT_TRUE(modes.Markers().empty());
    EXPECT_FALSE(modes.CancelMarker().shown);
  }
}

TEST_F(ModesFixture, MarkerTapsGoThroughTheClickRegistration) {
  std::vector<std::function<void()>> registered;
  // Once this hook is set, a tap hands over its action instead of running it; without it, as in
  // the tests above, the action runs inside ClickMarker.
  modes.hooks.registerClickAction = [&](std::function<void()> action) { registered.push_back(std::move(action)); };
  modes.ToggleMining(true);
  modes.ClickMarker(0);
  EXPECT_TRUE(mined.empty());  // nothing until the press ends as a click
  ASSERT_EQ(registered.size(), 1u);
  // Running the stored action does both parts of the tap: it digs and it ends the mode.
  registered[0]();
  EXPECT_EQ(mined, std::vector<Cell>{Cell(3, 2)});
  EXPECT_FALSE(modes.IsMiningOn());
}

}  // namespace
}  // namespace cryptmoor
