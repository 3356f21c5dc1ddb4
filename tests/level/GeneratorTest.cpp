/*
 * Holds the generator to its rules: which inputs decide a floor, how index ranges and counts are
 * worked out, what a floor must contain and which descriptions are refused. Most tests generate
 * floors from the real content through a shared fixture and compare them as JSON dumps or by their
 * rooms and connections. Tests that alter a description do so on a copy, which keeps the loaded
 * content as it was. Reloading a floor goes through CreateSnapshot, GetState and LoadLevel in that
 * order.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "cards/ItemTemplate.h"
#include "level/FloorDump.h"
#include "level/LevelGenerator.h"
#include "level/LevelInfo.h"
#include "platform/Random.h"

namespace cryptmoor {
namespace {

using G = LevelGenerator;

// Loads the real content and ends a test before its body if that reported errors. The generator is
// built from the services of run, so run has to stay declared before it.
class Generation : public ::testing::Test {
 protected:
  StandaloneFloorServices run;  // the floors' services: plain stand-ins and one generator
  void SetUp() override { ASSERT_TRUE(scope.Ok()) << scope.Errors(); }
  // Floor numbers start at 1 and the list at 0. The result refers to the loaded content itself, so
  // a test that wants to change it must copy it first.
  LevelDescription& Floor(int32_t number, size_t variation = 0) {
    return scope.Content().levelsInfo[static_cast<size_t>(number - 1)]->levelVariations[variation];
  }
  // Dumps with a fixed 0 in place of the seed, so that floors from different run seeds can compare
  // equal. A refused floor gives an empty string.
  std::string Json(int32_t number, LevelDescription& description, int32_t seed) {
    auto level = generator.GenerateLevel(number, description, seed);
    return level ? FloorDump::ToJson(*level, 0) : std::string();
  }

  CatalogScope scope{CRYPTMOOR_CONTENT_DIR};
  G generator{run.Services()};
};

// Integer division makes 100 and 101 the same floor 3, since both give 33, while 102 gives 34.
// Rounding down instead would turn -100 into -34 and part it from -99.
TEST_F(Generation, SeedIsTheRunSeedDividedByTheFloorTowardZero) {
  LevelDescription& third = Floor(3);
  EXPECT_EQ(Json(3, third, 100), Json(3, third, 101)) << "both 33";
  EXPECT_EQ(Json(3, third, -99), Json(3, third, -100)) << "both -33: truncation toward zero";
  EXPECT_NE(Json(3, third, 100), Json(3, third, -100));
  EXPECT_NE(Json(3, third, 100), Json(3, third, 102)) << "34";
}

TEST_F(Generation, SameInputsSameFloorAndTheRunSequenceIsUntouched) {
  LevelDescription& ninth = Floor(9);
  run.random.InitState(2024);
  // Generation must neither advance the run's generator, which this state shows, nor depend on it,
  // which the reseeding with -5 shows.
  const auto before = run.random.GetState();
  const std::string first = Json(9, ninth, 987654);
  EXPECT_EQ(run.random.GetState(), before);
  run.random.InitState(-5);
  EXPECT_EQ(Json(9, ninth, 987654), first) << "the run's own state does not leak into a floor";
  StandaloneFloorServices otherRun;
  G other{otherRun.Services()};
  auto level = other.GenerateLevel(9, ninth, 987654);
  EXPECT_EQ(FloorDump::ToJson(*level, 0), first) << "a fresh generator gives the same floor";
}

// The middle column, x = 2, belongs to no corner; the other four columns times four rows make 16
// cells. The order counts as well, since an index into this list picks a cell.
TEST(GenerationRules, CornerCellsOfAFiveByFourGrid) {
  const auto corners = G::CornerCells(5, 4);
  EXPECT_EQ(corners.size(), 16u);
  for (Cell cell : corners) EXPECT_NE(cell.x, 2) << cell.ToString();
  EXPECT_EQ(corners.front(), Cell(0, 0));
  EXPECT_EQ(corners[1], Cell(0, 1)) << "x outer, y inner";
}

TEST(GenerationRules, IndexRangesAndCounts) {
  EXPECT_EQ(G::StartIndexRange(13), std::make_pair(0, 3));
  EXPECT_EQ(G::ExitIndexRange(13), std::make_pair(10, 13));
  EXPECT_EQ(G::FarEndIndexRange(9), std::make_pair(2, 4));
  // Shares are cut, not rounded: 30% of 7 is 2.1 and gives 2, 30% of 3 is 0.9 and gives 0.
  EXPECT_EQ(G::PregeneratedRoomCount(7, 30), 2);
  EXPECT_EQ(G::PregeneratedRoomCount(3, 30), 0);
  // The count is the second value less the third, capped by the first and never negative: 40 - 32
  // = 8, then 5 by the cap, then 0 as 30 is below 32.
  EXPECT_EQ(G::CaveCount(20, 40, 32), 8);
  EXPECT_EQ(G::CaveCount(5, 40, 32), 5);
  EXPECT_EQ(G::CaveCount(20, 30, 32), 0);
}

// The first floor has no entrance door, later ones do, and each has an exit door. The start room
// must hold no character, whatever the seed.
TEST_F(Generation, DoorsAndTheSafeStart) {
  for (int32_t number : {1, 2, 6}) {
    for (int32_t seed = 0; seed < 100; ++seed) {
      auto level = generator.GenerateLevel(number, Floor(number), seed * 7919);
      ASSERT_TRUE(level);
      const Room* start = level->GetRoom(level->StartCell());
      const Room* exit = level->GetRoom(level->ExitCell());
      ASSERT_TRUE(start && exit);
      auto has = [](const Room* room, const std::string& name) {
        for (const auto& entry : room->Items()) {
          if (entry.item->Template().name == name) return true;
        }
        return false;
      };
      EXPECT_EQ(has(start, "entrancedoor"), number >= 2) << "floor " << number << " seed " << seed;
      EXPECT_TRUE(has(exit, "exitdoor")) << "floor " << number << " seed " << seed;
      EXPECT_FALSE(start->HasCharacter()) << "floor " << number << " seed " << seed;
      EXPECT_NE(start->Type(), RoomType::Unknown);
    }
  }
}

// The size comes from the description and not from the floor number: 10 by 8 becomes 14 by 12. A
// reload must not add the margin a second time.
TEST_F(Generation, GridGrowsByTheMarginAndRebuildsAtThatSize) {
  LevelDescription description = Floor(8);
  description.dimensionX = 10;
  description.dimensionY = 8;
  auto level = generator.GenerateLevel(4, description, 31337);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->DimensionX(), 14);
  EXPECT_EQ(level->DimensionY(), 12);
  level->CreateSnapshot();
  auto rebuilt = generator.LoadLevel(*level->GetState(), description, 31337);
  EXPECT_EQ(rebuilt->DimensionX(), 14);
  EXPECT_EQ(rebuilt->DimensionY(), 12);
  EXPECT_EQ(rebuilt->RoomCount(), level->RoomCount());
}

// Asks for far more blocks than a floor can take, so generation has to end by running out of
// candidates. A room has four sides, which bounds the count.
TEST_F(Generation, MoreBlocksThanCandidatesStopsWhenTheListsRunDry) {
  LevelDescription description = Floor(5);
  description.blockConnectionsNum = 100000;
  auto level = generator.GenerateLevel(5, description, 77);
  ASSERT_TRUE(level);
  int blocks = 0;
  for (const auto& connection : level->AllConnections()) blocks += connection->IsBlock() ? 1 : 0;
  EXPECT_GT(blocks, 0);
  EXPECT_LT(blocks, 4 * level->RoomCount());
}

// The minimum wins over a smaller maximum, so two shrines are tried for although the maximum is 0.
// Positions are not found for each seed, so the test asks for two chapels in more than half of the
// 40 floors only.
TEST_F(Generation, MinimumAboveMaximumPlacesTheMinimumWithoutQuantityDraws) {
  LevelDescription description = Floor(4);
  ASSERT_FALSE(description.structProbabilities.empty());
  description.structProbabilities.resize(1);
  auto& shrine = description.structProbabilities[0];
  ASSERT_EQ(shrine.levelStructInfo->id, "shrine");
  shrine.minQuantity = 2;
  shrine.maxQuantity = 0;
  shrine.probability = 100;
  int seedsWithTwo = 0;
  for (int32_t seed = 0; seed < 40; ++seed) {
    auto level = generator.GenerateLevel(4, description, seed);
    ASSERT_TRUE(level);
    const auto chapels = level->GetRooms(RoomType::Chapel, false).size();
    EXPECT_LE(chapels, 2u + 10u);
    seedsWithTwo += chapels >= 2 ? 1 : 0;
  }
  EXPECT_GT(seedsWithTwo, 20) << "two shrines whenever two positions are found";
}

// A refusal is a null result, not an exception: here for a grid one cell wide, for two rows where
// an additional main path is wanted, and for a share above 100%.
TEST_F(Generation, DescriptionsOutsideTheLimitsAreRefused) {
  LevelDescription narrow = test::Description(1, 5);
  EXPECT_EQ(generator.GenerateLevel(1, narrow, 1), nullptr);
  LevelDescription flat = Floor(3);
  flat.dimensionY = 2;
  EXPECT_EQ(generator.GenerateLevel(3, flat, 1), nullptr) << "an additional main path needs three rows";
  LevelDescription tooMany = Floor(1);
  tooMany.generatedRoomsPercentage = 101;
  EXPECT_EQ(generator.GenerateLevel(1, tooMany, 1), nullptr);
}

TEST_F(Generation, BackgroundIsDrawnFromTheFloorSeedAndTheTilePoolIsReused) {
  auto level = generator.GenerateLevel(2, Floor(2), 500);
  const auto tiles = generator.backgroundRenderers.size();
  ASSERT_GT(tiles, 0u);
  // The sprite names are copied out because the reload draws into the same pool and would
  // overwrite them.
  std::vector<std::string> first;
  for (auto* tile : generator.backgroundRenderers) first.push_back(tile->sprite);
  level->CreateSnapshot();
  auto rebuilt = generator.LoadLevel(*level->GetState(), Floor(2), 500);
  ASSERT_EQ(generator.backgroundRenderers.size(), tiles) << "same size, same pool";
  for (size_t i = 0; i < tiles; ++i) EXPECT_EQ(generator.backgroundRenderers[i]->sprite, first[i]);
  // The first column is trunc(-1500 / 256) - 1 = -6; the pool is filled from the last tile backwards.
  EXPECT_EQ(generator.backgroundRenderers.back()->position.x, generator.tileSize.x * -6.0f);
}

}  // namespace
}  // namespace cryptmoor
