/*
 * Checks the floor's grid: which rooms and connections it holds, how they are looked up, replaced,
 * revealed and moved, and what a snapshot records. Each test builds a small floor by hand, putting
 * rooms first and connections second, because a passage into an empty cell is refused. Expected
 * results are exact cells, counts and pointers. Where a choice is random, the test leaves a single
 * candidate or compares the generator's state instead of depending on a seed.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "characters/Enemy.h"
#include "platform/Random.h"

namespace cryptmoor {
namespace {

class LevelMap : public ::testing::Test {
 protected:
  StandaloneFloorServices run;  // the floors' services: plain stand-ins and one generator
  // Keeps the plain content in force for the whole test. The levels are locals of the test bodies,
  // so they are gone before the scope and the services are destroyed.
  CatalogScope scope{test::PlainContent()};
};

TEST_F(LevelMap, OneByOneGridRoomGetsFourBlocksLeftDownRightUp) {
  auto description = test::Description(1, 1);
  auto level = test::EmptyLevel(run.Services(), description);
  Room* room = level->GenerateRoom(RoomType::Corridor, {0, 0}, {.generateBounds = true});
  ASSERT_EQ(room->Connections().size(), 4u);
  // The order is part of the check: left, down, right, up, with y growing upwards. On a 1 x 1 grid
  // all four targets lie outside, which is why ToRoom is null for each block.
  const Cell expected[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  for (size_t i = 0; i < 4; ++i) {
    const RoomConnection* block = room->Connections()[i];
    EXPECT_TRUE(block->IsBlock());
    EXPECT_EQ(block->FromLocation(), Cell(0, 0));
    EXPECT_EQ(block->ToLocation(), expected[i]);
    EXPECT_EQ(block->ToRoom(), nullptr);
  }
}

TEST_F(LevelMap, LookupsOutsideTheGridAnswerNone) {
  auto description = test::Description(3, 2);
  auto level = test::EmptyLevel(run.Services(), description);
  test::Put(*level, {2, 1});
  // One cell beyond each edge of the 3 x 2 grid, then None, then the largest int32 as x, where
  // index arithmetic done before the range check could overflow.
  for (Cell cell : {Cell(-1, 0), Cell(0, -1), Cell(3, 0), Cell(0, 2), Cell::None, Cell(2147483647, 0)}) {
    EXPECT_EQ(level->GetRoom(cell), nullptr) << cell.ToString();
  }
  EXPECT_EQ(level->GetRoom(1, 1), nullptr) << "rock";
  EXPECT_NE(level->GetRoom(2, 1), nullptr);
  // Width 3 means x runs from 0 to 2, so (3, 0) is the first column outside and no room is made
  // there.
  EXPECT_EQ(level->GenerateRoom(RoomType::Corridor, {3, 0}, {}), nullptr);
  EXPECT_EQ(level->GenerateConnection({2, 1}, {2, 0}, {.isBilateral = true}), nullptr) << "passage into rock";
}

TEST_F(LevelMap, RevealLevelWithoutFullRevealShowsAtLeastTenOrAThird) {
  struct Case {
    int invisible;
    int expectedRevealed;
  };
  // The third is taken of all rooms, not of the invisible ones: 40 / 3 gives 13, so 30 invisible
  // rooms lose 13. With only 5 invisible the amount exceeds what is there, and all 5 are shown.
  for (const Case c : {Case{5, 5}, Case{30, 13}}) {
    auto description = test::Description(8, 5);
    auto level = test::EmptyLevel(run.Services(), description);
    int index = 0;
    for (int32_t x = 0; x < 8; ++x) {
      // The first c.invisible rooms, counted column by column, are put invisible and the rest
      // visible.
      for (int32_t y = 0; y < 5; ++y) test::Put(*level, {x, y}, RoomType::Corridor, index++ >= c.invisible);
    }
    ASSERT_EQ(level->RoomCount(), 40);
    level->RevealLevel(false);
    int hidden = 0;
    for (Room* room : level->AllRooms()) hidden += room->IsVisible() ? 0 : 1;
    EXPECT_EQ(c.invisible - hidden, c.expectedRevealed) << c.invisible << " invisible";
  }
}

TEST_F(LevelMap, ConnectionPictures) {
  auto description = test::Description(2, 2);
  auto level = test::EmptyLevel(run.Services(), description);
  for (Cell cell : {Cell(0, 0), Cell(1, 0), Cell(0, 1), Cell(1, 1)}) test::Put(*level, cell);
  RoomConnection* drop = level->GenerateConnection({0, 1}, {0, 0}, {});
  RoomConnection* across = level->GenerateConnection({0, 0}, {1, 0}, {.isBilateral = true});
  RoomConnection* climb = level->GenerateConnection({1, 0}, {1, 1}, {});
  RoomConnection* wall = level->GenerateConnection({0, 1}, {1, 1}, {.isBlock = true});
  // The picture follows from minus to: (0, 1) - (0, 0) = (0, 1) gives up, although the passage
  // itself leads down. The climb gives (0, -1), hence down.
  EXPECT_EQ(drop->SpriteIndex(), 0) << "one-way, from - to points up";
  EXPECT_EQ(across->SpriteIndex(), 5) << "two-way horizontal";
  EXPECT_EQ(climb->SpriteIndex(), 2) << "one-way, from - to points down";
  // A block has no place in the list of passage pictures, so its index is -1 and it takes the
  // template's blockSprite instead.
  EXPECT_EQ(wall->SpriteIndex(), -1);
  // Nothing shows until the connection is visible; a lock replaces the passage picture.
  EXPECT_FALSE(across->connectionShown);
  across->SetVisible(true);
  EXPECT_TRUE(across->connectionShown);
  EXPECT_EQ(across->connectionSprite, "horizontal");
  across->SetLocked(true);
  EXPECT_FALSE(across->connectionShown);
  EXPECT_TRUE(across->lockShown);
  wall->SetVisible(true);
  EXPECT_EQ(wall->connectionSprite, "block");
  // The drop was never made visible, yet it already has its picture name; visibility governs
  // connectionShown, not the choice of sprite.
  EXPECT_EQ(drop->connectionSprite, "up");
}

TEST_F(LevelMap, ConnectionsAreNeverDuplicated) {
  auto description = test::Description(2, 1);
  auto level = test::EmptyLevel(run.Services(), description);
  test::Put(*level, {0, 0});
  test::Put(*level, {1, 0});
  RoomConnection* first = level->GenerateConnection({0, 0}, {1, 0}, {});
  // The same pair of cells in reverse order finds the existing connection, and the new options are
  // ignored.
  RoomConnection* again = level->GenerateConnection({1, 0}, {0, 0}, {.isBilateral = true, .isLocked = true});
  EXPECT_EQ(first, again);
  EXPECT_FALSE(again->IsBilateral()) << "the old flags stay";
  EXPECT_EQ(level->AllConnections().size(), 1u);
  // Both rooms list the same single connection, so each has one entry while the level counts one
  // in total.
  EXPECT_EQ(level->GetRoom(0, 0)->Connections().size(), 1u);
  EXPECT_EQ(level->GetRoom(1, 0)->Connections().size(), 1u);
}

TEST_F(LevelMap, ExpandByTwoMovesEverythingByTwo) {
  auto description = test::Description(5, 4);
  // Built directly because EmptyLevel would put the exit on the start cell, and the test needs to
  // see both move.
  Level level(run.Services(), {0, 0}, {4, 3}, 1, &description);
  test::Put(level, {0, 0});
  test::Put(level, {1, 0});
  test::Put(level, {4, 3});
  level.GenerateConnection({0, 0}, {1, 0}, {.isBilateral = true});
  // The target (5, 3) is off the 5 x 4 grid. A block may point there, and its far end must still
  // shift with the rest.
  level.GenerateConnection({4, 3}, {5, 3}, {.isBlock = true});
  level.Expand(2);
  // Two cells are added on every side: 5 + 2 * 2 = 9 and 4 + 2 * 2 = 8. Each old cell moves by (2,
  // 2), so the exit goes from (4, 3) to (6, 5).
  EXPECT_EQ(level.DimensionX(), 9);
  EXPECT_EQ(level.DimensionY(), 8);
  EXPECT_EQ(level.GetRoom(0, 0), nullptr);
  ASSERT_NE(level.GetRoom(2, 2), nullptr);
  EXPECT_EQ(level.GetRoom(2, 2)->Location(), Cell(2, 2));
  // The picture position follows the cell: 2 columns at 250 and 2 rows at 150.
  EXPECT_EQ(level.GetRoom(2, 2)->position.x, 500.0f);
  EXPECT_EQ(level.GetRoom(2, 2)->position.y, 300.0f);
  EXPECT_EQ(level.StartCell(), Cell(2, 2));
  EXPECT_EQ(level.ExitCell(), Cell(6, 5));
  const RoomConnection* passage = level.GetRoom(2, 2)->GetConnection({3, 2});
  ASSERT_NE(passage, nullptr);
  EXPECT_EQ(passage->FromLocation(), Cell(2, 2));
  EXPECT_EQ(passage->ToLocation(), Cell(3, 2));
  EXPECT_EQ(level.GetRoom(6, 5)->GetConnection({7, 5})->ToLocation(), Cell(7, 5));
  EXPECT_TRUE(level.GetRoom(2, 2)->IsConnected(level.GetRoom(3, 2), false, false, false));
}

TEST_F(LevelMap, GetRoomsFiltersByTypeAndVisibility) {
  auto description = test::Description(3, 1);
  auto level = test::EmptyLevel(run.Services(), description);
  test::Put(*level, {0, 0}, RoomType::Unknown, false);
  test::Put(*level, {1, 0}, RoomType::Unknown, true);
  test::Put(*level, {2, 0}, RoomType::Chapel, true);
  EXPECT_EQ(level->GetRooms(RoomType::Unknown, true), std::vector<Room*>{level->GetRoom(1, 0)});
  // With false the visibility filter is off, so visible and hidden rooms both count; the chapel is
  // still left out by type.
  EXPECT_EQ(level->GetRooms(RoomType::Unknown, false).size(), 2u);
}

TEST_F(LevelMap, ReplacingHandsConnectionsOverAndSameTypeChangesNothing) {
  auto description = test::Description(3, 1);
  auto level = test::EmptyLevel(run.Services(), description);
  Room* left = test::Put(*level, {0, 0});
  Room* middle = test::Put(*level, {1, 0}, RoomType::Unknown, false);
  Room* right = test::Put(*level, {2, 0});
  level->GenerateConnection({0, 0}, {1, 0}, {.isBilateral = true});
  level->GenerateConnection({1, 0}, {2, 0}, {});

  // Asking for the type the room already has returns the same room and ignores makeVisible: no
  // animation, still invisible.
  EXPECT_EQ(level->ReplaceRoom(RoomType::Unknown, middle, {.makeVisible = true}), middle);
  EXPECT_EQ(middle->revealAnimationsPlayed, 0);
  EXPECT_FALSE(middle->IsVisible());

  Room* chapel = level->ReplaceRoom(RoomType::Chapel, middle, {.makeVisible = true});
  ASSERT_NE(chapel, middle);
  EXPECT_EQ(level->GetRoom(1, 0), chapel);
  EXPECT_EQ(chapel->Connections().size(), 2u);
  EXPECT_EQ(chapel->revealAnimationsPlayed, 1);
  EXPECT_TRUE(left->IsConnected(chapel, false, false, false));
  EXPECT_TRUE(chapel->IsConnected(right, false, false, false));
  // The handed-over passage keeps its direction, so the one-way link leads from the chapel to the
  // right room and not back.
  EXPECT_FALSE(right->IsConnected(chapel, false, false, false));
  // The old room's pointer is not used after this flush. The left room must then reach the chapel
  // alone, with no leftover entry for the replaced room.
  level->FlushDestroyed();
  EXPECT_EQ(left->GetConnectedRooms(false, false, false), std::vector<Room*>{chapel});
}

TEST_F(LevelMap, RandomHiddenRoomPrefersHiddenRoomsAndAnswersNoneWithoutCandidates) {
  auto description = test::Description(2, 1);
  auto level = test::EmptyLevel(run.Services(), description);
  test::Put(*level, {0, 0}, RoomType::Unknown, true);
  Room* hidden = test::Put(*level, {1, 0}, RoomType::Corridor, false);
  EXPECT_EQ(level->GetRandomHiddenRoom(), hidden);
  hidden->SetVisible(true);
  // Once nothing is hidden, the choice falls back to visible rooms of a known type. The Unknown
  // room at (0, 0) does not qualify, which leaves one candidate.
  EXPECT_EQ(level->GetRandomHiddenRoom(), hidden) << "all visible: a typed room without an enemy";

  auto onlyUnknown = test::Description(1, 1);
  auto small = test::EmptyLevel(run.Services(), onlyUnknown);
  test::Put(*small, {0, 0}, RoomType::Unknown, true);
  const auto before = run.random.GetState();
  EXPECT_EQ(small->GetRandomHiddenRoom(), nullptr);
  // Without candidates no number is drawn, so later random results stay as they were.
  EXPECT_EQ(run.random.GetState(), before);
}

TEST_F(LevelMap, SnapshotListsRoomsInGridOrderAndEachConnectionOnce) {
  auto description = test::Description(2, 2);
  auto level = test::EmptyLevel(run.Services(), description);
  // Put in an order unlike the expected one, so the sorted list must come from walking the grid.
  for (Cell cell : {Cell(1, 1), Cell(0, 1), Cell(0, 0)}) test::Put(*level, cell);
  level->GenerateConnection({0, 1}, {1, 1}, {.isBilateral = true});
  level->GenerateConnection({0, 1}, {0, 0}, {});
  level->CreateSnapshot();
  const auto data = level->GetState();
  ASSERT_EQ(data->rooms.size(), 3u);
  EXPECT_EQ(data->rooms[0]->location, Cell(0, 0));
  EXPECT_EQ(data->rooms[1]->location, Cell(0, 1));
  EXPECT_EQ(data->rooms[2]->location, Cell(1, 1));
  ASSERT_EQ(data->connections.size(), 2u);
  // This passage was made second but comes first: the walk starts at the room (0, 0), which lists
  // the drop leading into it. The room (0, 1) lists it again and it is not repeated.
  EXPECT_EQ(data->connections[0]->from, Cell(0, 1)) << "noted first through the room at (0, 0)";
  EXPECT_EQ(data->connections[0]->to, Cell(0, 0));
  EXPECT_EQ(data->connections[1]->to, Cell(1, 1));
}

}  // namespace
}  // namespace cryptmoor
