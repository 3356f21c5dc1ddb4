/*
 * Pins the numbers that floors are balanced by: per-floor tables, an attacker's damage figure, the
 * choice of a variation, the checks on probability lists and the estimates of CalculateStats. The
 * estimate tests build a small content with one or two enemies, hand it to a CatalogScope and only
 * then ask for figures, so each expected value can be worked out by hand. The last test runs the
 * same checks and estimates over the real content, where UpdateLevelStats has to come before
 * CalculateStats.
 */
#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "LevelFixture.h"
#include "level/LevelGenerator.h"
#include "level/LevelInfo.h"
#include "platform/Random.h"

namespace cryptmoor {
namespace {

// Floor 3 stands in both overrides and gets 1.5 from the earlier one, so the order of the list
// matters. Floors 1 and 4 stand in neither and get the 1.0 of the constructor.
TEST(FloorTables, FirstMatchingOverrideWinsAndUnlistedFloorsGetTheDefault) {
  FloatLevelProperties table(1.0f);
  table.overrideProperties = {{{2, 3}, 1.5f}, {{3}, 2.0f}};
  const std::pair<int32_t, float> cases[] = {{1, 1.0f}, {2, 1.5f}, {3, 1.5f}, {4, 1.0f}};
  for (const auto& [floor, expected] : cases) EXPECT_EQ(table.GetProperty(floor), expected) << "floor " << floor;
  EXPECT_TRUE(table.overrideProperties[0].HasLevel(3));
  EXPECT_FALSE(table.overrideProperties[1].HasLevel(2));
}

// The chance is a percentage: 80% of hits deal 10 and 20% deal 20, which averages 8 + 4 = 12.
TEST(FloorTables, AttackerDps) {
  AttackerStat stat;
  stat.damage = 10.0f;
  stat.critChance = 20.0f;
  stat.critMultiplier = 2.0f;
  EXPECT_FLOAT_EQ(stat.Dps(), 12.0f);
}

TEST(FloorVariation, ChosenFromTheSeedDividedByTheFloor) {
  LevelInfo info;
  info.number = 2;
  info.levelVariations.resize(5);
  for (int32_t seed : {7, -7, 1000001}) {
    // Repeats the draw by hand: the seed is divided by floor number 2 as an integer, so 7 gives 3
    // and -7 gives -3, and a single Range call picks the index.
    platform::Random expected(seed / 2);
    const int32_t index = expected.Range(0, 5);
    // The five variations are all default-made, so only their addresses tell which one was chosen.
    EXPECT_EQ(&info.Description(seed), &info.levelVariations[static_cast<size_t>(index)]) << "seed " << seed;
  }
}

// The start type is taken as set, while the exit type is drawn from the base list without Chapel
// and Shop, although these two hold 60 of the 100 points here.
TEST(FloorVariation, StartAndExitTypes) {
  LevelDescription description = test::Description(3, 3);
  description.startRoomType = RoomType::Treasury;
  description.baseRoomProbabilities = {
      {RoomType::Chapel, 40.0f}, {RoomType::Kitchen, 20.0f}, {RoomType::Shop, 20.0f}, {RoomType::Arsenal, 20.0f}};
  platform::Random random;
  for (int32_t seed = 0; seed < 200; ++seed) {
    random.InitState(seed);
    EXPECT_EQ(description.StartRoomType(random), RoomType::Treasury);
    const RoomType exit = description.ExitRoomType(random);
    EXPECT_TRUE(exit == RoomType::Kitchen || exit == RoomType::Arsenal) << static_cast<int>(exit);
  }
  // Chapel and Library are both left out for an exit, so nothing remains to draw from and the
  // result is Unknown.
  description.baseRoomProbabilities = {{RoomType::Chapel, 50.0f}, {RoomType::Library, 50.0f}};
  EXPECT_EQ(description.ExitRoomType(random), RoomType::Unknown) << "every remaining share is 0";
}

// Collects what the default logger writes while the object lives, up to the last 16 messages. The
// destructor removes whichever sink is last, so captures must end in reverse order and no other
// sink may be added to the logger and left there in between.
class LogCapture {
 public:
  LogCapture() : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16)) {
    // Keeps only the message text, without time or level, so that tests can compare whole lines.
    sink->set_pattern("%v");
    spdlog::default_logger()->sinks().push_back(sink);
  }
  ~LogCapture() { spdlog::default_logger()->sinks().pop_back(); }
  std::vector<std::string> Lines() const {
    auto lines = sink->last_formatted();
    // The formatter ends each line with the platform's line break, which may be one or two
    // characters; it is stripped so that the expected strings need none.
    for (auto& line : lines) {
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    }
    return lines;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
};

// Three shares of 30 give 90 and fail; a fourth of 10 makes 100 and passes. The 99.5 of the second
// list shows that near misses are not rounded up.
TEST(FloorChecks, ProbabilityListsMustAddUpToExactlyOneHundred) {
  LevelDescription description = test::Description(3, 3);
  description.baseRoomProbabilities = {
      {RoomType::Corridor, 30.0f}, {RoomType::Kitchen, 30.0f}, {RoomType::Bedroom, 30.0f}};
  {
    LogCapture log;
    EXPECT_FALSE(description.ValidateStats(3));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Base room probabilities: 90 != 100 on level 3"});
  }
  description.baseRoomProbabilities.push_back({RoomType::Shop, 10.0f});
  EXPECT_TRUE(description.ValidateStats(3));
  description.overloadRoomProbabilities = true;
  description.pregeneratedRoomProbabilities = {{RoomType::Shop, 99.5f}};
  {
    // A new capture starts empty, so the comparison sees just the message of this call.
    LogCapture log;
    EXPECT_FALSE(description.ValidateStats(4));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Pregenerated room probabilities: 99.5 != 100 on level 4"});
  }
}

// Sets up a floor whose rooms split into round numbers: 22 rooms less start and exit leave 20, of
// which 25%, or 5, are pregenerated and 15 are not. Each list names a single room type, so a test
// steers either group through one room template.
class Estimates : public ::testing::Test {
 protected:
  StandaloneFloorServices run;  // the floors' services: plain stand-ins and one generator
  Estimates() {
    description.medianRoomQuantity = 22;
    description.generatedRoomsPercentage = 25;
    description.startRoomType = RoomType::Bedroom;
    description.exitRoomType = RoomType::Bedroom;
    description.baseRoomProbabilities = {{RoomType::Corridor, 100.0f}};
    description.pregeneratedRoomProbabilities = {{RoomType::Treasury, 100.0f}};
    // With a multiplier of 1 a critical hit adds nothing, so the player deals 10 per turn whatever
    // the chance.
    player.damage = 10.0f;
    player.critMultiplier = 1.0f;
  }
  LevelDescription description = test::Description(6, 4);
  AttackerStat player;
};

// Treasuries hold an enemy for certain, so the number of enemies equals the number of rooms drawn
// from the pregenerated list: 0 while the overload flag is off, 5 once it is on.
TEST_F(Estimates, RevealedRoomExperienceAndThePregeneratedShare) {
  auto content = test::PlainContent();
  test::RoomTemplateOf(*content, RoomType::Treasury).enemyProbability.defaultValue = 100.0f;
  test::AddEnemy(*content, "ghoul", 1.0f);
  CatalogScope scope(std::move(content));
  auto plain = description.CalculateStats(1, player, run.cards);
  ASSERT_TRUE(plain.has_value());
  EXPECT_FLOAT_EQ(plain->experienceFromRevealedRooms, 75.0f) << "0.75 x 20 x 5";
  EXPECT_FLOAT_EQ(plain->enemiesNum, 0.0f) << "no treasuries without the pregenerated shares";

  description.overloadRoomProbabilities = true;
  auto overloaded = description.CalculateStats(1, player, run.cards);
  ASSERT_TRUE(overloaded.has_value());
  EXPECT_FLOAT_EQ(overloaded->enemiesNum, 5.0f) << "g = 5 rooms follow the pregenerated shares";
  // The content now belongs to the scope and has to be changed through it. Swapping the two
  // chances moves the enemies from the 5 treasuries to the 15 corridors, and the next call must
  // see that.
  test::RoomTemplateOf(scope.Content(), RoomType::Treasury).enemyProbability.defaultValue = 0.0f;
  test::RoomTemplateOf(scope.Content(), RoomType::Corridor).enemyProbability.defaultValue = 100.0f;
  EXPECT_FLOAT_EQ(description.CalculateStats(1, player, run.cards)->enemiesNum, 15.0f) << "and 15 the base shares";
}

// Weights 3 and 1 make the averages: 20 and 60 health at 10 per turn take 2 and 6 turns, so (6 +
// 6) / 4 = 3. Half of the 20 corridors hold an enemy, giving 10, and each is worth (12 + 12) / 4 =
// 6 experience, 60 in all, or 135 with the 75 for revealed rooms.
TEST_F(Estimates, EnemyFiguresAreWeightedBySpawnWeight) {
  auto content = test::PlainContent();
  test::RoomTemplateOf(*content, RoomType::Corridor).enemyProbability.defaultValue = 50.0f;
  EnemyTemplate& weak = test::AddEnemy(*content, "weak", 3.0f);
  weak.maxHealth = 20.0f;
  weak.experienceReward = 4.0f;
  EnemyTemplate& strong = test::AddEnemy(*content, "strong", 1.0f);
  strong.maxHealth = 60.0f;
  strong.experienceReward = 12.0f;
  CatalogScope scope(std::move(content));
  auto stat = description.CalculateStats(1, player, run.cards);
  ASSERT_TRUE(stat.has_value());
  EXPECT_FLOAT_EQ(stat->enemyTurnsToKill, (3.0f * 2.0f + 1.0f * 6.0f) / 4.0f);
  EXPECT_FLOAT_EQ(stat->enemiesNum, 10.0f);
  EXPECT_FLOAT_EQ(stat->experienceFromEnemies, 10.0f * (3.0f * 4.0f + 12.0f) / 4.0f);
  EXPECT_FLOAT_EQ(stat->totalExperience, stat->experienceFromEnemies + 75.0f);
  EXPECT_FALSE(std::isnan(stat->enemyDamagePerLife));
}

TEST(ContentBalance, EveryContentFloorHasAnEstimate) {
  CatalogScope scope(CRYPTMOOR_CONTENT_DIR);
  ASSERT_TRUE(scope.Ok()) << scope.Errors();
  StandaloneFloorServices run;
  LevelGenerator generator(run.Services());
  for (auto& info : scope.Content().levelsInfo) {
    EXPECT_TRUE(info->ValidateInfo()) << "floor " << info->number;
    // Leaves ten room quantities and a median in each variation; the estimate below builds on that
    // median.
    info->UpdateLevelStats(generator, 10);
    for (const auto& variation : info->levelVariations) {
      EXPECT_EQ(variation.previousRoomQuantities.size(), 10u);
      EXPECT_GT(variation.medianRoomQuantity, 0);
    }
    ASSERT_TRUE(info->CalculateStats(run.cards)) << "floor " << info->number;
    EXPECT_GT(info->levelStats.levelSize, 0.0f);
    EXPECT_GT(info->levelStats.totalValue, 0.0f) << "floor " << info->number;
  }
}

}  // namespace
}  // namespace cryptmoor
