// Over many seeds, every floor of the content is well formed and survives its own snapshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>

#include "LevelFixture.h"
#include "level/FloorDump.h"
#include "level/LevelGenerator.h"
#include "level/LevelInfo.h"

namespace cryptmoor {
namespace {

// Seeds tried for each variation of each floor. The largest seed made from this count is 999 *
// 104729 - 500000 = 104124271, well inside int32_t.
constexpr int32_t SEEDS = 1000;

// The exit can be walked to from the start over passages, whatever their locks and the rooms' types.
bool ExitReachable(const Level& level) {
  // Breadth-first search. A cell is marked as seen when it is queued, not when it is visited, so
  // no room enters the queue twice and loops of passages end. The start cell must hold a room,
  // which the test asserts before it calls this.
  std::vector<Cell> seen{level.StartCell()};
  std::deque<const Room*> open{level.GetRoom(level.StartCell())};
  while (!open.empty()) {
    const Room* room = open.front();
    open.pop_front();
    if (room->Location() == level.ExitCell()) return true;
    for (const Room* next : room->GetConnectedRooms(false, true, false)) {
      if (std::find(seen.begin(), seen.end(), next->Location()) != seen.end()) continue;
      seen.push_back(next->Location());
      open.push_back(next);
    }
  }
  return false;
}

// Each generated floor is checked for its shape, rebuilt from its state and compared with the
// original as JSON. An unreachable exit does not fail the test; it is only counted and printed.
TEST(FloorProperties, EveryContentFloorOverManySeeds) {
  CatalogScope scope(CRYPTMOOR_CONTENT_DIR);
  ASSERT_TRUE(scope.Ok()) << scope.Errors();
  StandaloneFloorServices run;
  LevelGenerator generator{run.Services()};
  int floors = 0;
  int unreachable = 0;
  for (auto& info : scope.Content().levelsInfo) {
    for (size_t v = 0; v < info->levelVariations.size(); ++v) {
      LevelDescription& description = info->levelVariations[v];
      int unreachableHere = 0;
      for (int32_t i = 0; i < SEEDS; ++i) {
        // Spreads the seeds widely and covers both signs: the first five, from -500000 to -81084,
        // are negative and the sixth is 23645.
        const int32_t seed = i * 104729 - 500000;
        // A failed ASSERT ends the whole test, so the trace is what names the floor, variation and
        // seed to reproduce it with.
        SCOPED_TRACE("floor " + std::to_string(info->number) + " variation " + std::to_string(v) + " seed " +
                     std::to_string(seed));
        auto level = generator.GenerateLevel(info->number, description, seed);
        ASSERT_TRUE(level);
        ++floors;
        const int32_t width = level->DimensionX();
        const int32_t height = level->DimensionY();
        // The grid is larger than the description by 4 cells in each direction.
        ASSERT_EQ(width, description.dimensionX + 4);
        ASSERT_EQ(height, description.dimensionY + 4);
        ASSERT_NE(level->StartCell(), level->ExitCell());
        ASSERT_NE(level->GetRoom(level->StartCell()), nullptr);
        ASSERT_NE(level->GetRoom(level->ExitCell()), nullptr);
        for (const auto& connection : level->AllConnections()) {
          // A connection joins cells one step apart along a single axis, never diagonally.
          const Cell d = connection->FromLocation() - connection->ToLocation();
          ASSERT_EQ(std::abs(d.x) + std::abs(d.y), 1)
              << connection->FromLocation().ToString() << " - " << connection->ToLocation().ToString();
          ASSERT_NE(connection->FromRoom(), nullptr);
          // A block may face a cell without a room, so only other connections must have one at
          // both ends.
          if (!connection->IsBlock()) {
            ASSERT_NE(connection->ToRoom(), nullptr);
          }
        }
        const std::string json = FloorDump::ToJson(*level, seed);
        auto rebuilt = generator.RebuildLevel(level->GetState(), description, seed);
        for (Room* room : rebuilt->AllRooms()) {
          const Cell c = room->Location();
          // Only neighbours beyond the grid matter: a room at (0, 0) needs blocks towards (-1, 0)
          // and (0, -1), an inner room needs none.
          for (Cell outside : {c + Cell(-1, 0), c + Cell(0, -1), c + Cell(1, 0), c + Cell(0, 1)}) {
            if (outside.x >= 0 && outside.y >= 0 && outside.x < width && outside.y < height) continue;
            const RoomConnection* block = room->GetConnection(outside);
            ASSERT_TRUE(block && block->IsBlock()) << c.ToString() << " lacks its block towards the edge";
          }
        }
        ASSERT_EQ(FloorDump::ToJson(*rebuilt, seed), json);
        if (!ExitReachable(*level)) ++unreachableHere;
      }
      unreachable += unreachableHere;
      std::printf("floor %d variation %zu: exit unreachable from the start on %d of %d seeds\n", info->number, v,
                  unreachableHere, SEEDS);
    }
  }
  std::printf("all floors: exit unreachable on %d of %d (%.2f%%)\n", unreachable, floors,
              100.0 * unreachable / floors);
  // Without this, content that yields no floors would pass with nothing checked.
  EXPECT_GT(floors, 0);
}

}  // namespace
}  // namespace cryptmoor
