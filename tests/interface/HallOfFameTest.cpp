// The hall of fame as a player finds it after a run: the simulated player plays a run to its end and
// leaves its records in a data folder as the game writes them; the game opened on that folder lists it,
// and View shows the run's five tabs. What the window shows is put beside the records and statistics
// files (read with the tool's `save dump`, which decodes them field by field) and beside the tool's
// reading of the tabs (`save stats`).
#include "ScriptedGame.h"

namespace {

using namespace interface_test;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* TABS[] = {"STATS_TAB_SUMMARY", "STATS_TAB_CHARACTER", "STATS_TAB_SURVIVAL", "STATS_TAB_BATTLE",
                                "STATS_TAB_ROULETTE"};

class HallOfFame : public ScriptedGame {
 protected:
  // The main menu's high scores, on the Casual table.
  static json OpenHighScores() {
    return json::parse(R"([
      {"waitFor": {"name": "HighScores"}, "timeout": 3},
      {"click": {"name": "HighScores"}},
      {"waitFor": {"screen": "HighScores"}, "timeout": 3},
      {"click": {"name": "CASUAL_DIFFICULTY"}},
      {"wait": 0.5},
      {"dump": "hall.json"}
    ])");
  }
  json Decoded(const fs::path& file) const { return json::parse(Sim("save dump " + file.string()), nullptr, false); }
};

TEST_F(HallOfFame, ARunPlayedToItsEndIsListedAndViewShowsItsFiveTabsAsItsFilesSay) {
  int code = -1;
  const fs::path data = folder / "data";
  const std::string said =
      Sim("play --seed 7 --runs 1 --hero Warrior --difficulty Casual --keep --data-dir " + data.string(), &code);
  ASSERT_EQ(code, 0) << said;

  // What the files hold: the entry's hero and statistics file, and that file's score, daily flag and seed.
  const json records = Decoded(data / "records" / "Casual_records.dat");
  ASSERT_FALSE(records.is_discarded());
  const json& entry = records["root"]["members"]["data"]["members"]["_items"]["values"][0]["members"];
  const std::string statsFile = entry["eventsDataName"].get<std::string>();
  const std::string hero = entry["playerData"]["members"]["templateName"].get<std::string>();
  const json events = Decoded(data / "records" / statsFile);
  ASSERT_FALSE(events.is_discarded());
  const json& run = events["root"]["members"];
  const json tabs = json::parse(Sim("save stats " + (data / "records" / statsFile).string()), nullptr, false);
  ASSERT_TRUE(tabs.is_object());

  // The hall of fame, then the run's tabs in landscape; the same tabs again in portrait.
  json steps = OpenHighScores();
  steps.push_back({{"screenshot", "hall.png"}});
  steps.push_back({{"click", {{"name", "View:1"}}}});
  steps.push_back({{"wait", 0.8}});
  for (const std::string orientation : {"landscape", "portrait"}) {
    if (orientation == "portrait") {
      steps.push_back({{"resize", {900, 1600}}});
      steps.push_back({{"wait", 0.8}});
    }
    for (const char* tab : TABS) {
      steps.push_back({{"click", {{"name", tab}}}});
      steps.push_back({{"wait", 0.5}});
      steps.push_back({{"dump", std::string(tab) + "-" + orientation + ".json"}});
      steps.push_back({{"screenshot", std::string(tab) + "-" + orientation + ".png"}});
    }
  }
  const Played played = Play(steps);
  ASSERT_EQ(played.exitCode, 0) << played.errors;

  const json hall = Dump("hall.json");
  EXPECT_EQ(TextOf(hall, "Score:1"), std::to_string(run["finalScore"].get<int>()));
  EXPECT_EQ(TextOf(hall, "Hero:1"), hero);
  EXPECT_EQ(TextOf(hall, "Daily:1"), run["isDailyChallenge"].get<bool>() ? "Yes" : "No");
  EXPECT_NE(TextOf(hall, "Seed:1").find(std::to_string(run["seed"].get<int>())), std::string::npos);

  for (const std::string orientation : {"landscape", "portrait"}) {
    SCOPED_TRACE(orientation);
    // The battle tab's counts straight from the statistics file's fields.
    const json battle = Dump(std::string("STATS_TAB_BATTLE-") + orientation + ".json");
    const int inBattle = run["enemiesKilledInBattle"].get<int>();
    const int byChapel = run["enemiesKilledByChapel"].get<int>();
    EXPECT_EQ(TextOf(battle, "Value:STATS_KILLED_IN_BATTLE"), std::to_string(inBattle));
    EXPECT_EQ(TextOf(battle, "Value:STATS_KILLED_BY_CHAPEL"), std::to_string(byChapel));
    EXPECT_EQ(TextOf(battle, "Value:STATS_ENEMIES_KILLED"), std::to_string(inBattle + byChapel));
    EXPECT_EQ(TextOf(battle, "Value:STATS_RETREATS"), std::to_string(run["retreatFromBattleNum"].get<int>()));
    const json& attacks = run["totalAttacks"]["values"];
    for (size_t i = 0; i < attacks.size(); ++i)
      EXPECT_EQ(TextOf(battle, "Top:STATS_ATTACKS:" + std::to_string(i)), std::to_string(attacks[i].get<int>()));
    EXPECT_EQ(TextOf(Dump(std::string("STATS_TAB_SUMMARY-") + orientation + ".json"), "Value:STATS_SCORE"),
              std::to_string(run["finalScore"].get<int>()));

    // Every figure and every bar of every tab as the tool reads the file.
    size_t checked = 0;
    for (const char* tab : TABS) {
      SCOPED_TRACE(tab);
      const json shown = Dump(std::string(tab) + "-" + orientation + ".json");
      ASSERT_TRUE(tabs.contains(tab));
      for (const auto& [key, value] : tabs[tab]["figures"].items()) {
        EXPECT_EQ(TextOf(shown, "Value:" + key), value.get<std::string>()) << key;
        ++checked;
      }
      for (const auto& [key, chart] : tabs[tab]["charts"].items()) {
        if (!chart["shown"].get<bool>()) continue;
        for (size_t i = 0; i < chart["bars"].size(); ++i) {
          const std::string at = key + ":" + std::to_string(i);
          EXPECT_EQ(TextOf(shown, "Top:" + at), chart["bars"][i]["top"].get<std::string>()) << at;
          EXPECT_EQ(TextOf(shown, "Bottom:" + at), chart["bars"][i]["bottom"].get<std::string>()) << at;
          // A bar of height 0 is not drawn at all.
          EXPECT_EQ(Named(shown, "Bar:" + at) != nullptr, chart["bars"][i]["height"].get<int>() > 0) << at;
          ++checked;
        }
      }
    }
    EXPECT_GT(checked, 20u);
  }

  // A tall window's table has no column headings: each cell of the entry names what it shows, the seed too.
  const Played tall = Play(OpenHighScores(), "--portrait");
  ASSERT_EQ(tall.exitCode, 0) << tall.errors;
  const json portrait = Dump("hall.json");
  EXPECT_EQ(TextOf(portrait, "Daily:1"),
            English("HIGH_SCORES_DAILY") + ": " + (run["isDailyChallenge"].get<bool>() ? "Yes" : "No"));
  EXPECT_EQ(TextOf(portrait, "Seed:1"), English("HIGH_SCORES_SEED") + ": " + std::to_string(run["seed"].get<int>()));
}

TEST_F(HallOfFame, ADamagedRecordsFileIsKeptBesideANewListAndTheScreenSaysSo) {
  const fs::path records = folder / "data" / "records";
  fs::create_directories(records);
  const std::string garbage = "not a hall of fame\x01\x02\xff";
  std::ofstream(records / "Casual_records.dat", std::ios::binary) << garbage;
  json steps = OpenHighScores();
  steps.push_back({{"screenshot", "damaged.png"}});
  const Played played = Play(steps);
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const json hall = Dump("hall.json");
  EXPECT_EQ(TextOf(hall, "DamagedNote"), English("HIGH_SCORES_DAMAGED"));
  EXPECT_EQ(Named(hall, "Score:1"), nullptr) << "the damaged list showed a row";
  EXPECT_NE(played.errors.find("cannot be read"), std::string::npos) << played.errors;
  // The bad file, byte for byte, under a name of its own beside the records.
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(records))
    if (entry.path().filename().string().rfind("Casual_records.dat.damaged-", 0) == 0) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream keptFile(kept[0], std::ios::binary);
  std::stringstream bytes;
  bytes << keptFile.rdbuf();
  EXPECT_EQ(bytes.str(), garbage);
}

}  // namespace
