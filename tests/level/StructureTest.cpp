/*
 * Checks how a structure, a small pattern of rooms and connections in local cells, is measured,
 * mirrored, fitted into a level and stamped onto it. The fixture tests fill an 8 by 5 level with a
 * few rooms and ask TryFit for the placements possible at an anchor cell; two of them then hand a
 * placement to SpawnStruct and inspect the rooms. A free-standing structure needs empty cells
 * beside an existing room, while an inline one takes over hidden rooms and depends on the passages
 * already between them.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/LevelGenerator.h"
#include "level/LevelStructInfo.h"

namespace cryptmoor {
namespace {

using Struct = LevelStructInfo::LevelStruct;

LevelStructInfo::StructRoom RoomAt(Cell cell, RoomType type = RoomType::Corridor) {
  LevelStructInfo::StructRoom room;
  room.location = cell;
  room.type = type;
  return room;
}

// Two-way unless told otherwise; the inline test passes false to make the structure demand a
// one-way passage.
LevelStructInfo::StructConnection Link(Cell from, Cell to, bool isBilateral = true) {
  LevelStructInfo::StructConnection connection;
  connection.from = from;
  connection.to = to;
  connection.isBilateral = isBilateral;
  return connection;
}

TEST(StructureShape, SizeAndFlipping) {
  Struct variation;
  // The cells span x 0 to 2 and y 0 to 1, so the size is 3 by 2: it measures the bounding box, not
  // the three rooms.
  variation.rooms = {RoomAt({0, 0}), RoomAt({1, 0}), RoomAt({2, 1})};
  EXPECT_EQ(variation.Size().x, 3.0f);
  EXPECT_EQ(variation.Size().y, 2.0f);
  // A flipped axis maps a coordinate to size - 1 - coordinate: x becomes 3 - 1 - 2 = 0 and y
  // becomes 2 - 1 - 1 = 0, while an axis that is not flipped keeps its value.
  EXPECT_EQ(variation.InvertLocalCell({2, 1}, true, false), Cell(0, 1));
  EXPECT_EQ(variation.InvertLocalCell({2, 1}, false, true), Cell(2, 0));
  EXPECT_EQ(variation.InvertLocalCell({2, 1}, true, true), Cell(0, 0));
}

TEST(StructureShape, OutsideEndIsJudgedPerConnection) {
  Struct variation;
  variation.rooms = {RoomAt({0, 0}), RoomAt({1, 0})};
  // The rooms fill x 0 and 1 of row 0. The outside cell is the to end in the first and last link
  // and the from end in the middle one, so the direction of a link does not tell which end is
  // outside.
  EXPECT_EQ(variation.OutsideEnd(Link({0, 0}, {-1, 0})), Cell(-1, 0));
  EXPECT_EQ(variation.OutsideEnd(Link({1, 1}, {1, 0})), Cell(1, 1)) << "to lies inside: the from end is outside";
  EXPECT_EQ(variation.OutsideEnd(Link({1, 0}, {2, 0})), Cell(2, 0));
}

// Members are built in this order and destroyed in reverse: level is made from run's services and
// the description, so both have to stay declared above it, and the catalog scope is open for as
// long as the level lives.
class Structures : public ::testing::Test {
 protected:
  StandaloneFloorServices run;  // the floors' services: plain stand-ins and one generator
  CatalogScope scope{test::PlainContent()};
  LevelDescription description = test::Description(8, 5);
  std::unique_ptr<Level> level = test::EmptyLevel(run.Services(), description);
};

TEST_F(Structures, FreeStandingPlacementAndItsMirror) {
  LevelStructInfo info;
  Struct variation;
  variation.rooms = {RoomAt({0, 0}), RoomAt({1, 0}, RoomType::Chapel)};
  variation.connections = {Link({0, 0}, {1, 0})};
  variation.exitConnections = {Link({0, 0}, {-1, 0})};
  variation.isMirroredHorizontal = true;
  info.structVariations = {variation};
  test::Put(*level, {4, 2});

  // The outside end of the exit, local (-1, 0), has to land on the anchor (4, 2), which puts the
  // origin at x = 4 + 1 = 5. Flipped in a width of 2, that end becomes 2 - 1 - (-1) = 2, so the
  // mirrored origin is x = 4 - 2 = 2.
  const auto positions = info.TryFit({4, 2}, *level, {});
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[0], StructPosition(0, {5, 2}, false, false));
  EXPECT_EQ(positions[1], StructPosition(0, {2, 2}, true, false));

  LevelGenerator::SpawnStruct(info, positions[1], *level);
  ASSERT_NE(level->GetRoom(3, 2), nullptr);
  // In the mirrored placement the corridor, local (0, 0), moves to x = 2 + 1 = 3 beside the
  // anchor, and the chapel to x = 2 + 0 = 2.
  EXPECT_EQ(level->GetRoom(3, 2)->Type(), RoomType::Corridor);
  EXPECT_EQ(level->GetRoom(2, 2)->Type(), RoomType::Chapel);
  // The exit and the inner connection have to be flipped along with the cells, or they would point
  // at (5, 2) and leave the rooms unlinked.
  EXPECT_TRUE(level->GetRoom(3, 2)->IsConnected(level->GetRoom(4, 2), false, false, false));
  EXPECT_TRUE(level->GetRoom(3, 2)->IsConnected(level->GetRoom(2, 2), false, false, false));
  EXPECT_EQ(level->GetRoom(5, 2), nullptr);
}

TEST_F(Structures, FreeStandingNeedsEmptyCellsInsideTheGridAndItsAnchorRoom) {
  LevelStructInfo info;
  Struct variation;
  variation.rooms = {RoomAt({0, 0}), RoomAt({1, 0})};
  variation.exitConnections = {Link({0, 0}, {-1, 0})};
  info.structVariations = {variation};
  test::Put(*level, {5, 1});
  test::Put(*level, {6, 1});
  // No mirror is enabled, so an anchor at x needs x + 1 and x + 2: 6 and 7 from here, 7 and 8 from
  // (6, 1), 2 and 3 from (1, 1).
  EXPECT_TRUE(info.TryFit({5, 1}, *level, {}).empty()) << "would cover (6, 1)";
  EXPECT_TRUE(info.TryFit({6, 1}, *level, {}).empty()) << "would reach x = 8, outside the 8-wide grid";
  EXPECT_TRUE(info.TryFit({1, 1}, *level, {}).empty()) << "no room at the anchor";
  test::Put(*level, {1, 1});
  EXPECT_EQ(info.TryFit({1, 1}, *level, {}).size(), 1u);
  EXPECT_TRUE(info.TryFit({1, 1}, *level, {Cell(2, 1)}).empty()) << "an excluded cell";
  EXPECT_TRUE(info.TryFit({1, 1}, *level, {Cell(1, 1)}).empty()) << "an excluded anchor";
}

TEST_F(Structures, InlineOneWayFitsOnlyOnADropInItsDirection) {
  LevelStructInfo info;
  info.isInline = true;
  Struct variation;
  variation.rooms = {RoomAt({0, 1}, RoomType::Prison), RoomAt({0, 0}, RoomType::Prison)};
  variation.connections = {Link({0, 1}, {0, 0}, false)};
  info.structVariations = {variation};

  // Three pairs of hidden rooms in columns 1, 3 and 5 that differ only in the passage between
  // them: one-way from y 1 to y 0, two-way, and one-way from y 0 to y 1.
  for (Cell cell : {Cell(1, 1), Cell(1, 0), Cell(3, 1), Cell(3, 0), Cell(5, 1), Cell(5, 0)}) {
    test::Put(*level, cell, RoomType::Unknown);
  }
  level->GenerateConnection({1, 1}, {1, 0}, {});
  level->GenerateConnection({3, 1}, {3, 0}, {.isBilateral = true});
  level->GenerateConnection({5, 0}, {5, 1}, {});

  EXPECT_EQ(info.TryFit({1, 1}, *level, {}).size(), 1u) << "a drop from above";
  EXPECT_TRUE(info.TryFit({3, 1}, *level, {}).empty()) << "a two-way passage";
  EXPECT_TRUE(info.TryFit({5, 1}, *level, {}).empty()) << "a one-way passage upwards";

  // Spawning turns both rooms from Unknown into Prison, which is why the same anchor that fitted
  // once is refused at the end.
  LevelGenerator::SpawnStruct(info, info.TryFit({1, 1}, *level, {})[0], *level);
  EXPECT_EQ(level->GetRoom(1, 1)->Type(), RoomType::Prison);
  EXPECT_EQ(level->GetRoom(1, 0)->Type(), RoomType::Prison);
  EXPECT_TRUE(level->GetRoom(1, 0)->HasHoleAbove()) << "inline structures keep the passages they found";
  EXPECT_TRUE(info.TryFit({1, 1}, *level, {}).empty()) << "no longer hidden rooms";
}

TEST_F(Structures, TryFitOrderWithBothMirrors) {
  LevelStructInfo info;
  info.isInline = true;
  Struct variation;
  variation.rooms = {RoomAt({0, 0}, RoomType::Prison)};
  variation.isMirroredHorizontal = true;
  variation.isMirroredVertical = true;
  info.structVariations = {variation};
  test::Put(*level, {2, 2}, RoomType::Unknown);
  // A single cell looks alike under every flip, yet no placement is dropped as a duplicate. The
  // order is plain, horizontal, vertical, both, so the horizontal flag changes fastest.
  const auto positions = info.TryFit({2, 2}, *level, {});
  ASSERT_EQ(positions.size(), 4u);
  EXPECT_EQ(positions[0], StructPosition(0, {2, 2}, false, false));
  EXPECT_EQ(positions[1], StructPosition(0, {2, 2}, true, false));
  EXPECT_EQ(positions[2], StructPosition(0, {2, 2}, false, true));
  EXPECT_EQ(positions[3], StructPosition(0, {2, 2}, true, true));
}

}  // namespace
}  // namespace cryptmoor
