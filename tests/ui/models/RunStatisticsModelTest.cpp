// The end-of-run charts and tabs: bar heights, colours and captions, and each tab's figures from a run's
// statistics.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "English.h"
#include "core/content/CatalogScope.h"
#include "core/content/ContentSet.h"
#include "core/Utility.h"
#include "core/data/EventsData.h"
#include "ui/models/DiagramModel.h"
#include "ui/models/RunStatisticsModel.h"

namespace cryptmoor::testing {
namespace {

// Checks the end-of-run statistics from single bars up to whole tabs. The first tests give literal
// values to DiagramModel's static builders and compare heights and captions through the small
// helpers here, which keep the order of the bars. The fixture's tests then fill an EventsData by
// hand, let RunStatisticsModel turn it into tabs, and look up figures and charts by their text
// keys. Room charts and card pictures need the content catalogue, which is loaded once for the
// whole suite. A height is a bar's share of the largest value, with the fraction cut off.
std::vector<int32_t> Heights(const DiagramModel& diagram) {
  std::vector<int32_t> out;
  for (const DiagramBar& bar : diagram.bars) out.push_back(bar.height);
  return out;
}

std::vector<std::string> Tops(const DiagramModel& diagram) {
  std::vector<std::string> out;
  for (const DiagramBar& bar : diagram.bars) out.push_back(bar.top);
  return out;
}

std::vector<std::string> Bottoms(const DiagramModel& diagram) {
  std::vector<std::string> out;
  for (const DiagramBar& bar : diagram.bars) out.push_back(bar.bottom);
  return out;
}

struct PerFloorCase {
  const char* name;
  std::vector<int32_t> values;
  // The height of the largest bar; the others are scaled to it.
  int32_t maxHeight;
  std::vector<int32_t> heights;
  std::vector<std::string> bottoms;
};

class PerFloorTable : public ::testing::TestWithParam<PerFloorCase> {};

// Runs once for each row of the table below.
TEST_P(PerFloorTable, HeightsAreTheShareOfTheLargestCaptionedWithRomanFloors) {
  const PerFloorCase& c = GetParam();
  const DiagramModel diagram = DiagramModel::PerFloor(c.values, c.maxHeight);
  EXPECT_EQ(diagram.shown, !c.values.empty());
  EXPECT_EQ(Heights(diagram), c.heights);
  EXPECT_EQ(Bottoms(diagram), c.bottoms);
  // The caption on top is the value as given, so a negative one keeps its sign although its bar
  // lies flat.
  for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(diagram.bars[i].top, std::to_string(c.values[i]));
}

// Truncated shows the rounding: 1 of 3 at height 100 is 33.3 and gives 33. The function at the end
// turns each row's name into part of the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Charts, PerFloorTable,
    ::testing::Values(PerFloorCase{"Shares", {50, 100, 25}, 200, {100, 200, 50}, {"I", "II", "III"}},
                      PerFloorCase{"Truncated", {1, 3}, 100, {33, 100}, {"I", "II"}},
                      // Nothing to divide by: every bar lies flat instead of the NaN a 0 / 0 would give.
                      PerFloorCase{"AllZeros", {0, 0, 0, 0}, 200, {0, 0, 0, 0}, {"I", "II", "III", "IV"}},
                      PerFloorCase{"OneZeroAmongOthers", {0, 40}, 80, {0, 80}, {"I", "II"}},
                      PerFloorCase{"NegativeStaysFlat", {-10, 20}, 100, {0, 100}, {"I", "II"}},
                      PerFloorCase{"Empty", {}, 200, {}, {}},
                      PerFloorCase{"Nine",
                                   {1, 1, 1, 1, 1, 1, 1, 1, 2},
                                   10,
                                   {5, 5, 5, 5, 5, 5, 5, 5, 10},
                                   {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"}}),
    [](const ::testing::TestParamInfo<PerFloorCase>& info) { return std::string(info.param.name); });

TEST(DiagramColours, YellowPalesWithTheValueAndIsWhiteForNothing) {
  EXPECT_EQ(DiagramModel::Yellow(10.0f, 10.0f), (Color{255, 255, 0, 255}));
  // The blue part grows as the value falls. Half of the maximum leaves 127.5, which is rounded to
  // 128, not cut as heights are.
  EXPECT_EQ(DiagramModel::Yellow(5.0f, 10.0f), (Color{255, 255, 128, 255}));
  // With a maximum of 0 there is no share to work out; the colour falls back to white and the
  // height below to 0.
  EXPECT_EQ(DiagramModel::Yellow(0.0f, 0.0f), (Color{255, 255, 255, 255}));
  EXPECT_EQ(DiagramModel::Height(0.0f, 0.0f, 200), 0);
}

TEST(DiagramColumns, NamedColumnsCarryTheSuffixAndNumberThemselvesWithoutNames) {
  // The largest value equals the full height of 100, so the heights come out equal to the values.
  const DiagramModel rate = DiagramModel::Columns({50, 0, 100}, {"Head", "Body", "Legs"}, "%", 100);
  EXPECT_EQ(Tops(rate), (std::vector<std::string>{"50%", "0%", "100%"}));
  EXPECT_EQ(Bottoms(rate), (std::vector<std::string>{"Head", "Body", "Legs"}));
  EXPECT_EQ(Heights(rate), (std::vector<int32_t>{50, 0, 100}));
  // Without names the columns count from 1 in plain digits, not in the Roman numerals of the
  // floors.
  EXPECT_EQ(Bottoms(DiagramModel::Columns({1, 2}, {}, "", 10)), (std::vector<std::string>{"1", "2"}));
}

class StatisticsTest : public ::testing::Test {
 protected:
  // Loading the catalogue once is enough because the tests only read it.
  static void SetUpTestSuite() { catalogs = std::make_unique<CatalogScope>(CRYPTMOOR_CONTENT_DIR); }
  static void TearDownTestSuite() { catalogs.reset(); }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
    // catalogue that did not load.
    ASSERT_TRUE(catalogs->Ok()) << catalogs->Errors();
    UseShippedEnglish();
  }
  const ContentSet& Content() { return catalogs->Content(); }
  static inline std::unique_ptr<CatalogScope> catalogs;
};

TEST_F(StatisticsTest, RoomChartsSortHighestFirstInTheWheelsColours) {
  // Filled out of order on purpose: the chart has to sort by value, not keep the order of
  // insertion.
  OrderedMap<RoomType, float> rolls;
  rolls[RoomType::Corridor] = 2.0f;
  rolls[RoomType::Treasury] = 5.0f;
  rolls[RoomType::Chapel] = 1.25f;
  const DiagramModel chart = DiagramModel::ByRoomType(rolls, Content().sectorVisuals, 100);
  EXPECT_EQ(Tops(chart), (std::vector<std::string>{"5", "2", "1.25"}));
  EXPECT_EQ(Bottoms(chart), (std::vector<std::string>{"Treasury", "Corridor", "Chapel"}));
  // Shares of the largest value, 5: 2 gives 40 and 1.25 gives 25.
  EXPECT_EQ(Heights(chart), (std::vector<int32_t>{100, 40, 25}));
  for (const SectorInfo& sector : Content().sectorVisuals) {
    if (sector.type == RoomType::Treasury) {
      // Treasury has the highest value, so its bar is the first one.
      EXPECT_EQ(chart.bars[0].color, sector.color);
    }
  }
  OrderedMap<RoomType, float> none;
  none[RoomType::Cave] = 0.0f;
  // A room type with the value 0 still gets a flat bar; only a chart without any room types is
  // hidden.
  EXPECT_EQ(Heights(DiagramModel::ByRoomType(none, Content().sectorVisuals)), std::vector<int32_t>{0});
  EXPECT_FALSE(DiagramModel::ByRoomType({}, Content().sectorVisuals).shown);
}

// A run's statistics as a file would hold them, and what each tab makes of them.
TEST_F(StatisticsTest, EachTabReadsItsFiguresFromTheStatistics) {
  auto data = EventsData::Create(HeroType::Goth, Difficulty::Casual, false, 4242);
  data->finalScore = 37;
  data->turnsMade = 310;
  data->turnsMadeTired = 12;
  data->maxFloorReached = 4;
  // The last entry is the final value, so the summary shows 95 and not the peak of 120.
  data->heroValuePerLevel = {20, 80, 120, 95};
  data->valueGatheredPerLevel = {0, 0, 0, 0};
  // The value collected adds three sources: 40 picked up, 15 from enemies and 30 from chests make
  // 85.
  data->totalPickedItemsValue = 40;
  data->goldFromEnemies = 15;
  data->goldFromChests = 30;
  data->goldSpentInShopPerItemType["Equipment"] = 25;
  data->enemiesKilledInBattle = 6;
  data->enemiesKilledByChapel = 1;
  data->retreatFromBattleNum = 2;
  // The entries run head, body, legs. The hit rate is hits over attacks, 1 of 4 and 7 of 10; the
  // legs, never attacked, must give 0 instead of a division by zero.
  data->totalAttacks = {4, 10, 0};
  data->succesfullHits = {1, 7, 0};
  // The average is taken over attacks, not hits, and loses its fraction: 9 over 4 gives 2 and 40
  // over 10 gives 4.
  data->hitsDamage = {9, 40, 0};
  data->turnsWithSpecificWeapon["dagger"] = 40;
  data->turnsWithSpecificWeapon["axe"] = 40;
  data->turnsWithSpecificArmor["nosuchcard"] = 3;
  // The revealed rooms count rolls and cards together, 3 + 1 + 2 = 6. The share of desired rolls
  // leaves the cards out: 1 of 4 is 25%.
  data->roomsRolledNumber[RoomType::Corridor] = 3.0f;
  data->roomsRolledNumber[RoomType::Shop] = 1.0f;
  data->roomsUnlockedWithCardNumber[RoomType::Treasury] = 2.0f;
  data->rolledDesiredRoomNum = 1;

  const RunStatisticsModel model(*data, Content(), nullptr);
  const StatisticsTab& summary = model.TabAt(RunStatisticsModel::Summary);
  EXPECT_EQ(summary.title, "Summary");
  EXPECT_EQ(summary.Figure("STATS_RESULT")->value, Utility::LocalizedText("MESSAGE_GAME_OVER"));
  EXPECT_EQ(summary.Figure("DIFFICULTY")->value, "Casual");
  EXPECT_EQ(summary.Figure("STATS_TURNS")->value, "310");
  // A no-break space stands between the number and the currency sign, so a plain space in the
  // expected text would not match.
  EXPECT_EQ(summary.Figure("STATS_FINAL_VALUE")->value, "95\u00a0₴");
  EXPECT_EQ(summary.Figure("STATS_MAX_FLOOR")->value, "4");
  EXPECT_EQ(summary.Figure("STATS_SCORE")->value, "37");
  EXPECT_FALSE(model.heroAvatar.empty());
  EXPECT_FALSE(model.victory);

  const StatisticsTab& survival = model.TabAt(RunStatisticsModel::Survival);
  // Scaled to the peak of 120 at height 200: 20 gives 33, 80 gives 133 and 95 gives 158.
  EXPECT_EQ(Heights(survival.Chart("STATS_HERO_VALUE_PER_FLOOR")->diagram),
            (std::vector<int32_t>{33, 133, 200, 158}));
  EXPECT_EQ(Heights(survival.Chart("STATS_VALUE_PER_FLOOR")->diagram), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(survival.Figure("STATS_TURNS_TIRED")->value, "12");
  EXPECT_EQ(survival.Figure("STATS_VALUE_COLLECTED")->value, "85\u00a0₴");
  EXPECT_EQ(survival.Figure("STATS_GOLD_SPENT")->value, "25\u00a0₴");
  EXPECT_EQ(survival.Figure("STATS_SPENT_EQUIPMENT")->value, "25\u00a0₴");
  // Nothing was recorded under this type, and a missing entry reads as zero.
  EXPECT_EQ(survival.Figure("STATS_SPENT_ROOM")->value, "0\u00a0₴");

  const StatisticsTab& battle = model.TabAt(RunStatisticsModel::Battle);
  EXPECT_EQ(Tops(battle.Chart("STATS_HIT_RATE")->diagram), (std::vector<std::string>{"25%", "70%", "0%"}));
  EXPECT_EQ(Tops(battle.Chart("STATS_AVERAGE_DAMAGE")->diagram), (std::vector<std::string>{"2", "4", "0"}));
  EXPECT_EQ(Bottoms(battle.Chart("STATS_ATTACKS")->diagram), (std::vector<std::string>{"Head", "Body", "Legs"}));
  // Kills in battle and by the chapel are added: 6 + 1.
  EXPECT_EQ(battle.Figure("STATS_ENEMIES_KILLED")->value, "7");
  EXPECT_EQ(battle.Figure("STATS_AVOIDED_BATTLES")->value, "2");
  const StatFigure* weapon = battle.Figure("STATS_FAVOURITE_WEAPON");
  EXPECT_EQ(weapon->picture, Content().FindCard("axe")->image) << "a tie goes to the one met last";
  EXPECT_TRUE(weapon->shown);
  EXPECT_FALSE(battle.Figure("STATS_FAVOURITE_ARMOR")->shown) << "a card the catalogue does not know";

  const StatisticsTab& roulette = model.TabAt(RunStatisticsModel::Roulette);
  EXPECT_EQ(roulette.Figure("STATS_REVEALED_ROOMS")->value, "6");
  EXPECT_EQ(roulette.Figure("STATS_DESIRED_ROLLS")->value, "1 (25%)");
  EXPECT_FALSE(roulette.Chart("STATS_DESIRED_PICKS")->diagram.shown);
  EXPECT_TRUE(roulette.Chart("STATS_ROLLS")->diagram.shown);

  const nlohmann::json json = model.ToJson();
  EXPECT_EQ(json["STATS_TAB_SUMMARY"]["figures"]["STATS_SCORE"], "37");
  // A figure that is not shown keeps its key in the JSON with null as its value.
  EXPECT_EQ(json["STATS_TAB_BATTLE"]["figures"]["STATS_FAVOURITE_ARMOR"], nullptr);
  // The corridor, rolled most often, comes first and so has the full height.
  EXPECT_EQ(json["STATS_TAB_ROULETTE"]["charts"]["STATS_ROLLS"]["bars"][0]["height"], 200);
}

TEST_F(StatisticsTest, NothingRolledShowsOnlyTheCountAndAVictorySaysSo) {
  auto data = EventsData::Create(HeroType::Monk, Difficulty::Regular, true, 1);
  data->finalScore = 100;
  const RunStatisticsModel model(*data, Content(), nullptr);
  EXPECT_TRUE(model.victory);
  EXPECT_EQ(model.TabAt(RunStatisticsModel::Summary).Figure("STATS_RESULT")->value,
            Utility::LocalizedText("MESSAGE_VICTORY"));
  // With no rolls there is nothing to take a share of, so the percentage is left out.
  EXPECT_EQ(model.TabAt(RunStatisticsModel::Roulette).Figure("STATS_DESIRED_ROLLS")->value, "0");
  EXPECT_EQ(model.TabAt(RunStatisticsModel::Battle).Figure("STATS_FAVOURITE_WEAPON")->shown, false);
  // Statistics that never left the first floor count no floor reached; the deepest floor is still 1.
  EXPECT_EQ(model.TabAt(RunStatisticsModel::Summary).Figure("STATS_MAX_FLOOR")->value, "1");
  for (const StatChart& chart : model.TabAt(RunStatisticsModel::Battle).charts) {
    // Holds for the hit rate and the average damage too, which would otherwise divide by zero
    // attacks.
    EXPECT_EQ(Heights(chart.diagram), (std::vector<int32_t>{0, 0, 0})) << chart.key;
  }
}

}  // namespace
}  // namespace cryptmoor::testing
