/*
 * Checks which routes the path finder returns over a small floor and which rooms or passages stop
 * it. A route lists the cells after the start up to the target; an empty list means already there,
 * while nullopt means no route. SetUp lays the common row, and each test then adds, locks, hides
 * or replaces something before asking.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/AStarPathfinding.h"

namespace cryptmoor {
namespace {

using Cells = std::vector<Cell>;

// A row of five visible corridors (0..4, 0) joined two-way, and a room above the middle.
class Routes : public ::testing::Test {
 protected:
  StandaloneFloorServices run;  // the floors' services: plain stand-ins and one generator
  void SetUp() override {
    for (int32_t x = 0; x < 5; ++x) test::Put(*level, {x, 0});
    for (int32_t x = 0; x < 4; ++x) level->GenerateConnection({x, 0}, {x + 1, 0}, {.isBilateral = true});
    // Left unconnected on purpose: each test that needs this room adds its own passages.
    test::Put(*level, {2, 1});
  }
  Room* At(int32_t x, int32_t y) { return level->GetRoom(x, y); }

  CatalogScope scope{test::PlainContent()};
  LevelDescription description = test::Description(6, 3);
  // Initialised from run and description, so it has to be declared after them; SetUp runs later
  // and finds it ready.
  std::unique_ptr<Level> level = test::EmptyLevel(run.Services(), description);
  AStarPathfinding finder;
};

TEST_F(Routes, StraightRouteExcludesTheStartAndTheOwnRoomIsEmpty) {
  EXPECT_EQ(finder.FindPath(At(0, 0), At(4, 0), false), (Cells{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(finder.FindPath(At(3, 0), At(3, 0), false), Cells{});
}

TEST_F(Routes, OneWayDropsLeadDownOnly) {
  level->GenerateConnection({2, 1}, {2, 0}, {});
  EXPECT_EQ(finder.FindPath(At(2, 1), At(0, 0), false), (Cells{{2, 0}, {1, 0}, {0, 0}}));
  EXPECT_EQ(finder.FindPath(At(0, 0), At(2, 1), false), std::nullopt);
}

TEST_F(Routes, HiddenAndEnemyRoomsOnlyAsTargets) {
  // The replacement takes over the row's passages, so only the room's type can stop the route. The
  // room is fetched anew through the returned pointer.
  Room* hidden = level->ReplaceRoom(RoomType::Unknown, At(2, 0), {.makeVisible = true});
  ASSERT_EQ(hidden->Type(), RoomType::Unknown);
  EXPECT_EQ(finder.FindPath(At(0, 0), At(4, 0), false), std::nullopt) << "no passing through a hidden room";
  EXPECT_EQ(finder.FindPath(At(0, 0), hidden, false), (Cells{{1, 0}, {2, 0}}));
  // The last argument lifts the ban on passing through hidden rooms. It does not help with
  // invisible ones, as the next test shows.
  EXPECT_EQ(finder.FindPath(At(0, 0), At(4, 0), true), (Cells{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

TEST_F(Routes, InvisibleRoomsAreNeverOnARoute) {
  At(4, 0)->SetVisible(false);
  EXPECT_EQ(finder.FindPath(At(0, 0), At(4, 0), false), std::nullopt) << "an invisible target";
  At(4, 0)->SetVisible(true);
  At(1, 0)->SetVisible(false);
  EXPECT_EQ(finder.FindPath(At(0, 0), At(4, 0), true), std::nullopt);
}

TEST_F(Routes, LockedPassagesAndBlocksStopARoute) {
  At(1, 0)->GetConnection({2, 0})->SetLocked(true);
  EXPECT_EQ(finder.FindPath(At(0, 0), At(4, 0), false), std::nullopt);
  // The lock lies beyond (1, 0), so the shorter route is unaffected.
  EXPECT_EQ(finder.FindPath(At(0, 0), At(1, 0), false), (Cells{{1, 0}}));
}

TEST_F(Routes, DetourAroundALockedPassage) {
  for (int32_t x = 0; x < 5; ++x) {
    // SetUp has already put a room at (2, 1).
    if (x != 2) test::Put(*level, {x, 1});
  }
  for (int32_t x = 0; x < 4; ++x) level->GenerateConnection({x, 1}, {x + 1, 1}, {.isBilateral = true});
  level->GenerateConnection({1, 0}, {1, 1}, {.isBilateral = true});
  level->GenerateConnection({3, 1}, {3, 0}, {.isBilateral = true});
  At(1, 0)->GetConnection({2, 0})->SetLocked(true);
  // The crossings at x = 1 and x = 3 leave exactly one way round the lock, so the expected cells
  // do not depend on how the finder breaks ties.
  EXPECT_EQ(finder.FindPath(At(0, 0), At(4, 0), false), (Cells{{1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 0}, {4, 0}}));
}

}  // namespace
}  // namespace cryptmoor
