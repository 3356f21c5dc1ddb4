#include <gtest/gtest.h>

#include "ui/LevelMapModes.h"

namespace cryptmoor {
namespace {

struct ModesFixture : ::testing::Test {
  void SetUp() override {
    modes.hooks.canMine = [this] { return canMine; };
    modes.hooks.miningLocations = [] { return std::vector<Cell>{Cell(3, 2), Cell(1, 2)}; };
    modes.hooks.mine = [this](Cell cell) { mined.push_back(cell); };
    modes.hooks.playerRoom = [] { return Cell(2, 2); };
    modes.hooks.revealLocations = [] { return std::vector<Cell>{Cell(2, 3)}; };
    modes.hooks.transformRoom = [this](Cell cell, Card&) { transformed.push_back(cell); };
  }
  LevelMapModes modes;
  bool canMine = true;
  std::vector<Cell> mined;
  std::vector<Cell> transformed;
  Card* card = reinterpret_cast<Card*>(&mined);  // never read: the hooks only pass it on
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
  modes.ToggleRoomTransform(true, card);
  EXPECT_FALSE(modes.IsMiningOn());
  EXPECT_TRUE(modes.IsRoomTransform());
  ASSERT_EQ(modes.Markers().size(), 1u);
  EXPECT_EQ(modes.Markers()[0].location, Cell(2, 3));

  modes.ToggleMining(true);
  EXPECT_TRUE(modes.IsMiningOn());
  EXPECT_FALSE(modes.IsRoomTransform());
  EXPECT_EQ(modes.Markers().size(), 2u);

  // The cancel marker turns the running mode off.
  EXPECT_TRUE(modes.ClickCancel());
  EXPECT_FALSE(modes.IsMiningOn());
  EXPECT_TRUE(mined.empty());
}

TEST_F(ModesFixture, ACardPlayedOnOneRoomOffersOnlyThatRoom) {
  modes.ToggleRoomTransform(true, Cell(5, 5), card);
  ASSERT_EQ(modes.Markers().size(), 1u);
  EXPECT_EQ(modes.Markers()[0].location, Cell(5, 5));
  modes.ClickMarker(0);
  EXPECT_EQ(transformed, std::vector<Cell>{Cell(5, 5)});
  EXPECT_FALSE(modes.IsRoomTransform());

  // Without a card nothing is offered.
  modes.ToggleRoomTransform(true, Cell(5, 5), nullptr);
  EXPECT_FALSE(modes.IsRoomTransform());
}

TEST_F(ModesFixture, MarkerTapsGoThroughTheClickRegistration) {
  std::vector<std::function<void()>> registered;
  modes.hooks.registerClickAction = [&](std::function<void()> action) { registered.push_back(std::move(action)); };
  modes.ToggleMining(true);
  modes.ClickMarker(0);
  EXPECT_TRUE(mined.empty());  // nothing until the press ends as a click
  ASSERT_EQ(registered.size(), 1u);
  registered[0]();
  EXPECT_EQ(mined, std::vector<Cell>{Cell(3, 2)});
  EXPECT_FALSE(modes.IsMiningOn());
}

}  // namespace
}  // namespace cryptmoor
