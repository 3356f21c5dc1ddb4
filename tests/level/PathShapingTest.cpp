#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/LevelGenerator.h"
#include "platform/Random.h"

namespace cryptmoor {
namespace {

using Cells = std::vector<Cell>;
using G = LevelGenerator;

struct StraightCase {
  Cell start;
  Cell exit;
  bool excludeExit;
  bool invert;
  Cells expected;
};

TEST(PathShaping, StraightCellsRuns) {
  const StraightCase cases[] = {
      {{0, 0}, {3, 2}, false, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}},
      {{0, 0}, {3, 2}, true, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}},
      {{0, 0}, {3, 2}, false, true, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}},
      // The second leg is empty, so the exit comes through the first leg even when excluded.
      {{2, 5}, {2, 1}, true, false, {{2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
      {{4, 4}, {4, 4}, true, false, {{4, 4}}},
      // Equal distances: the plain run goes horizontally first, the inverted one vertically first.
      {{0, 0}, {-2, -2}, false, false, {{0, 0}, {-1, 0}, {-2, 0}, {-2, -1}, {-2, -2}}},
      {{0, 0}, {-2, -2}, false, true, {{0, 0}, {0, -1}, {0, -2}, {-1, -2}, {-2, -2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(G::StraightCells(c.start, c.exit, c.excludeExit, c.invert), c.expected)
        << c.start.ToString() << " -> " << c.exit.ToString() << " exclude " << c.excludeExit << " invert "
        << c.invert;
  }
}

TEST(PathShaping, ConnectCellsRepeatsTheFirstCellAndStraightWaypoints) {
  EXPECT_EQ(G::ConnectCells({{0, 0}, {2, 1}}).cells, (Cells{{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 1}}));
  // A straight last leg ends on its waypoint and then gets the last cell appended once more.
  EXPECT_EQ(G::ConnectCells({{0, 0}, {0, 2}}).cells, (Cells{{0, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 2}}));
}

// Number of draws a call makes on the generator it is given.
template <class F>
int DrawsMadeBy(F call) {
  platform::Random random(99);
  call(random);
  const auto after = random.GetState();
  platform::Random probe(99);
  for (int draws = 0; draws < 1000; ++draws) {
    if (probe.GetState() == after) return draws;
    probe.NextUInt();
  }
  return -1;
}

TEST(PathShaping, HarmonicPathWaypointCount) {
  const G::Bounds bounds{0, 0, 10, 3};
  // Long axis x, values 1..8, n = 3: four waypoints, each an index draw and a short-axis draw.
  EXPECT_EQ(DrawsMadeBy([&](platform::Random& random) { G::HarmonicPath(random, {0, 0}, {9, 2}, bounds); }), 8);
  // Long axis y with only the value 1 between the ends: n = 0, one waypoint.
  EXPECT_EQ(DrawsMadeBy([&](platform::Random& random) { G::HarmonicPath(random, {0, 0}, {0, 2}, bounds); }), 2);
}

TEST(PathShaping, HarmonicPathRunsFromStartToExitAlongTheLongAxis) {
  platform::Random random(5);
  const auto path = G::HarmonicPath(random, {9, 1}, {0, 2}, {0, 0, 10, 4});
  ASSERT_GE(path.cells.size(), 2u);
  EXPECT_EQ(path.cells.front(), Cell(9, 1));
  EXPECT_EQ(path.cells[1], Cell(9, 1));
  EXPECT_EQ(path.cells.back(), Cell(0, 2));
  for (size_t i = 1; i < path.cells.size(); ++i) {
    const Cell d = path.cells[i] - path.cells[i - 1];
    EXPECT_LE(std::abs(d.x) + std::abs(d.y), 1) << "step " << i;
    EXPECT_LE(d.x, 0) << "the path never turns back along x";
  }
}

TEST(PathShaping, RandomPathWaypointCountAndSmallBounds) {
  // trunc(8 * 6 * 0.125) = 6 waypoints, two draws each; walking them draws nothing.
  EXPECT_EQ(DrawsMadeBy([&](platform::Random& random) {
              G::RandomPath(random, {0, 0}, {7, 5}, {0, 0, 8, 6}, nullptr);
            }),
            12);
  // trunc(2 * 3 * 0.125) = 0: the L-run to the exit, then the exit.
  int draws = -1;
  G::Path path;
  draws = DrawsMadeBy([&](platform::Random& random) {
    path = G::RandomPath(random, {0, 0}, {1, 2}, {0, 0, 2, 3}, nullptr);
  });
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(path.cells, (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
}

TEST(PathShaping, RandomPathAvoidingEveryRowKeepsOffTheStartAndExitRows) {
  const G::Path avoided(Cells{{0, 0}, {0, 1}, {0, 2}});
  for (int32_t seed = 0; seed < 50; ++seed) {
    platform::Random random(seed);
    const auto path = G::RandomPath(random, {0, 0}, {7, 2}, {0, 0, 8, 3}, &avoided);
    // Waypoints only on row 1: the path reaches row 2 only on the exit's column.
    for (Cell cell : path.cells) {
      if (cell.y == 2) {
        EXPECT_EQ(cell.x, 7) << "seed " << seed;
      }
    }
    EXPECT_EQ(path.cells.back(), Cell(7, 2));
  }
}

class PathLaying : public ::testing::Test {
 protected:
  StandaloneFloorServices run;  // the floors' services: plain stand-ins and one generator
  CatalogScope scope{test::PlainContent()};
  LevelDescription description = test::Description(8, 6);
  std::unique_ptr<Level> level = test::EmptyLevel(run.Services(), description);
};

TEST_F(PathLaying, AdditionalPathMakesRoomsPassagesAndDropsAtBothEnds) {
  for (Cell below : {Cell(3, 3), Cell(5, 3)}) test::Put(*level, below);
  G::GenerateAdditionalPath(G::Path(Cells{{3, 4}, {4, 4}, {5, 4}}), *level);
  for (Cell cell : {Cell(3, 4), Cell(4, 4), Cell(5, 4)}) ASSERT_NE(level->GetRoom(cell), nullptr);
  Room* left = level->GetRoom(3, 4);
  Room* middle = level->GetRoom(4, 4);
  Room* right = level->GetRoom(5, 4);
  EXPECT_TRUE(left->IsConnected(middle, false, false, false));
  EXPECT_TRUE(middle->IsConnected(left, false, false, false));
  EXPECT_TRUE(middle->IsConnected(right, false, false, false));
  EXPECT_TRUE(right->IsConnected(middle, false, false, false));
  // Drops: down only.
  EXPECT_TRUE(left->IsConnected(level->GetRoom(3, 3), false, false, false));
  EXPECT_FALSE(level->GetRoom(3, 3)->IsConnected(left, false, false, false));
  EXPECT_TRUE(level->GetRoom(5, 3)->HasHoleAbove());
  EXPECT_FALSE(level->GetRoom(4, 4)->HasHoleAbove());
}

TEST_F(PathLaying, LayingAgainReusesRoomsAndKeepsOldFlags) {
  const G::Path path(Cells{{0, 0}, {0, 0}, {1, 0}});
  G::GeneratePath(path, *level);
  RoomConnection* passage = level->GetRoom(0, 0)->GetConnection({1, 0});
  ASSERT_NE(passage, nullptr);
  passage->SetLocked(true);
  G::GeneratePath(path, *level);
  EXPECT_EQ(level->RoomCount(), 2);
  EXPECT_EQ(level->AllConnections().size(), 1u);
  EXPECT_TRUE(passage->IsLocked());
}

TEST_F(PathLaying, IntersectionTests) {
  test::Put(*level, {1, 1});
  EXPECT_FALSE(G::Path(Cells{{1, 1}, {2, 1}}).IsIntersecting(*level, true, true)) << "two cells, both excluded";
  EXPECT_TRUE(G::Path(Cells{{1, 1}, {2, 1}}).IsIntersecting(*level, false, true));
  EXPECT_FALSE(G::Path(Cells{{0, 1}, {1, 1}}).IsIntersecting(*level, false, true));
  const G::Path other(Cells{{5, 5}, {6, 5}});
  EXPECT_TRUE(G::Path(Cells{{4, 5}, {5, 5}}).IsIntersecting(other, false, false));
  EXPECT_FALSE(G::Path(Cells{{4, 5}, {5, 5}}).IsIntersecting(other, false, true));
}

}  // namespace
}  // namespace cryptmoor
