/*
 * Plays simulated games from a fixed setup and seed and checks what they leave behind: the result
 * line, the encoded snapshot and the findings of the invariant and round-trip checks. The content
 * catalogs are loaded once and shared by the runs, while each test gets its own data directory and
 * new preferences. A test lets Play drive the run, or calls Start and then Step until it returns
 * false, and afterwards reads the game through GetGame. The card and dialog tests then put actions
 * on the game's queue themselves, and these take effect on a later Tick.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "sim/SimPlayer.h"
#include "sim/SimRun.h"
#include "cards/Card.h"
#include "cards/PlayerInventory.h"
#include "characters/Player.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/data/SnapshotGraph.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "core/content/CatalogScope.h"
#include "level/Level.h"
#include "level/Room.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"

namespace cryptmoor::sim {
namespace {

class SimRunTest : public ::testing::Test {
 protected:
  // One load serves the whole suite. Whether it worked is asserted in SetUp, because a fatal
  // failure there keeps the test body from running.
  static void SetUpTestSuite() { catalogs = std::make_unique<CatalogScope>(CRYPTMOOR_CONTENT_DIR); }
  static void TearDownTestSuite() { catalogs.reset(); }

  void SetUp() override {
    ASSERT_TRUE(catalogs->Ok()) << catalogs->Errors();
    // mkdtemp writes the real name over the six X characters, so it needs a mutable string, and
    // pattern holds the created path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "cryptmoor-simtest-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    platform::SetDataDirOverride(dataDir);
    platform::SetGlobalPreferences(platform::Preferences());
  }
  // This runs even when an assertion in SetUp failed; dataDir may then still be empty. The
  // error_code overload keeps a failed removal from throwing out of the teardown.
  void TearDown() override {
    platform::SetDataDirOverride({});
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // CPU time varies between identical runs, so it is zeroed on a copy before lines are compared as
  // text. The caller's result keeps its measured time.
  static std::string WithoutCpu(const RunResult& result) {
    RunResult copy = result;
    copy.cpuSeconds = 0.0;
    return copy.JsonLine();
  }

  static inline std::unique_ptr<CatalogScope> catalogs;
  std::filesystem::path dataDir;
};

TEST_F(SimRunTest, ARunIsAFunctionOfItsSeed) {
  // Each call builds and destroys its own SimRun, so a repeat starts from nothing but the seed.
  // The snapshot is the return value and the result line comes back through the reference.
  auto play = [](int32_t seed, std::string& line) {
    SimRun run(*catalogs, RunSetup{"Catgirl", Difficulty::Regular, seed, true});
    line = WithoutCpu(run.Play(60));
    return SnapshotGraph::Encode(*run.GetGame().Manager().CreateSnapshot());
  };
  std::string first, again, other;
  const auto bytes = play(21, first);
  EXPECT_EQ(play(21, again), bytes);
  EXPECT_EQ(again, first);
  // The control: if the encoded bytes did not depend on the seed, the equalities above would prove
  // nothing.
  EXPECT_NE(play(22, other), bytes);
  // A run that fails the same way twice would also satisfy the equalities, so the two failure
  // outcomes are ruled out by searching the line.
  EXPECT_EQ(first.find("\"outcome\":\"error\""), std::string::npos) << first;
  EXPECT_EQ(first.find("\"outcome\":\"stuck\""), std::string::npos) << first;
}

TEST_F(SimRunTest, AWholeRunEndsInVictoryOrDeathWithEveryCheckPassing) {
  SimRun run(*catalogs, RunSetup{"Warrior", Difficulty::Casual, 5, true});
  const RunResult result = run.Play();
  EXPECT_TRUE(result.outcome == "victory" || result.outcome == "death") << result.JsonLine();
  EXPECT_FALSE(run.GetGame().Manager().isPlaying);
  EXPECT_GT(result.turns, 1);
  EXPECT_GE(result.floor, 1);
  // The line reads back as what was written.
  auto parsed = RunResult::FromJsonLine(result.JsonLine());
  ASSERT_TRUE(parsed.has_value());
  // Comparing the rewritten line covers what JsonLine writes; a field missing from the line would
  // go unnoticed here.
  EXPECT_EQ(parsed->JsonLine(), result.JsonLine());
}

// Two games in one process share nothing of a run: stepped in turns, one playing while the other waits
// and then the other way round, each ends exactly as it does alone, to the last byte of its save.
TEST_F(SimRunTest, TwoGamesSteppedInTurnsEndAsEachDoesAlone) {
  struct Ending {
    std::string line;
    std::vector<uint8_t> save;
  };
  // These runs may be driven by Step, which gives back no RunResult, so the result is fetched from
  // the run itself.
  auto ending = [](SimRun& run) {
    return Ending{WithoutCpu(run.Result()), SnapshotGraph::Encode(*run.GetGame().Manager().CreateSnapshot())};
  };
  const RunSetup first{"Warrior", Difficulty::Regular, 31, false};
  const RunSetup second{"Catgirl", Difficulty::Extreme, 32, false};
  // The run is gone when this returns, so neither baseline is made while another game exists.
  auto alone = [&](const RunSetup& setup) {
    SimRun run(*catalogs, setup);
    run.Play();
    return ending(run);
  };
  const Ending firstAlone = alone(first);
  const Ending secondAlone = alone(second);
  // With equal baselines, state leaking from one run into the other could go unnoticed.
  ASSERT_NE(firstAlone.save, secondAlone.save);

  SimRun a(*catalogs, first);
  SimRun b(*catalogs, second);
  a.Start();
  b.Start();
  bool aPlaying = true;
  bool bPlaying = true;
  int32_t slices = 0;
  // A run that has ended fails its inner loop condition and is not stepped again, while the other
  // goes on alone. After three full rounds the first has taken 291 steps and the second 183.
  while (aPlaying || bPlaying) {
    // Uneven slices, so the two runs meet in every kind of moment (battles, spins, floor changes).
    for (int i = 0; i < 97 && aPlaying; ++i) aPlaying = a.Step();
    for (int i = 0; i < 61 && bPlaying; ++i) bPlaying = b.Step();
    ++slices;
  }
  // An eleventh slice means that after ten rounds the first run was still going at 970 steps or
  // the second at 610, so they did overlap for a good while.
  EXPECT_GT(slices, 10);
  const Ending firstTogether = ending(a);
  const Ending secondTogether = ending(b);
  EXPECT_EQ(firstTogether.line, firstAlone.line);
  EXPECT_EQ(secondTogether.line, secondAlone.line);
  // Comparing inside EXPECT_TRUE makes a failure print the short message instead of the bytes of
  // both saves.
  EXPECT_TRUE(firstTogether.save == firstAlone.save) << "the first run's save differs";
  EXPECT_TRUE(secondTogether.save == secondAlone.save) << "the second run's save differs";
}

// A checked run saves and reloads in child processes; their CPU time is the run's too, or a checked run
// would look far cheaper than it is.
TEST_F(SimRunTest, ACheckedRunCountsTheCpuOfItsChildProcesses) {
  // Adds user and system time, in seconds: 2 s and 500000 µs give 2.5. RUSAGE_CHILDREN covers
  // children that have ended and been waited for, so a child still running adds nothing yet.
  auto cpu = [](int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  };
  // The counters run for the life of the process and include earlier tests, so differences are
  // taken around this run, its construction included.
  const double selfBefore = cpu(RUSAGE_SELF);
  const double childrenBefore = cpu(RUSAGE_CHILDREN);
  SimRun run(*catalogs, RunSetup{"Warrior", Difficulty::Casual, 2, true});
  const RunResult result = run.Play();
  const double self = cpu(RUSAGE_SELF) - selfBefore;
  const double children = cpu(RUSAGE_CHILDREN) - childrenBefore;
  ASSERT_GT(result.floor, 5) << "the run must change floors, checking its saves each time";
  // If the children had used no time, the comparison below would pass even when their share was
  // left out.
  ASSERT_GT(children, 0.0);
  // The margin is a tenth of the measured time plus 2 ms for very short runs: a total of 1.5 s
  // allows 0.152 s either way.
  EXPECT_NEAR(result.cpuSeconds, self + children, 0.1 * (self + children) + 0.002)
      << "self " << self << " s, children " << children << " s";
}

TEST_F(SimRunTest, ThePlayedGameSurvivesTheSaveRoundTrip) {
  SimRun run(*catalogs, RunSetup{"Monk", Difficulty::Extreme, 8, false});
  run.Play(40);
  // The round trip is meant to meet a game in progress, so a hero who died early must fail the
  // test here.
  ASSERT_TRUE(run.GetGame().Manager().isPlaying);
  EXPECT_EQ(SimRun::CheckRoundTrip(run.GetGame(), *catalogs), "");
  EXPECT_EQ(SimRun::CheckInvariants(run.GetGame()), "");
}

TEST_F(SimRunTest, TheInvariantChecksCatchABrokenGame) {
  // The expected text is a fragment searched for in the report, so the rest of the wording may
  // change freely.
  struct Case {
    const char* name;
    std::function<void(Game&)> breakIt;
    const char* expected;
  };
  auto inventory = [](Game& game) { return dynamic_cast<PlayerInventory*>(game.Manager().GetPlayer()->Inventory()); };
  const std::vector<Case> cases = {
      {"money below zero", [&](Game& game) { inventory(game)->money = -3; }, "money is -3"},
      {"health above the maximum",
       [](Game& game) { game.Manager().GetPlayer()->SetBaseStat(StatType::MaxHealth, 1.0f); }, "hero health"},
      {"a card with no copies",
       [&](Game& game) {
         // Adding the card first makes the lookup succeed whatever the hero started with.
         inventory(game)->AddCard(std::string("bandage"));
         Card* card = inventory(game)->GetCard(std::string("bandage"));
         // A fatal assertion leaves just this lambda, not the test, so the loop below still runs
         // its check for the case.
         ASSERT_NE(card, nullptr);
         card->quantity = 0;
       },
       "quantity 0"},
      {"the hero in two rooms",
       [](Game& game) {
         GameManager& manager = game.Manager();
         // Takes the first room of known type, other than the hero's own, that nobody occupies.
         // The hero enters it without leaving the old one, so both rooms hold him.
         for (Room* room : manager.CurrentLevel()->AllRooms()) {
           if (room != manager.PlayerRoom() && room->Type() != RoomType::Unknown && !room->HasCharacter()) {
             room->PlayerEnter(*manager.GetPlayer(), true);
             return;
           }
         }
         FAIL() << "no second room";
       },
       "the hero is in 2 rooms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case breaks a new game from the same seed, so no damage carries over to the next.
    SimRun run(*catalogs, RunSetup{"Fatty", Difficulty::Regular, 3, false});
    run.Play(8);
    // The game must be sound before it is broken, or the complaint could come from something else.
    ASSERT_EQ(SimRun::CheckInvariants(run.GetGame()), "");
    c.breakIt(run.GetGame());
    EXPECT_NE(SimRun::CheckInvariants(run.GetGame()).find(c.expected), std::string::npos)
        << SimRun::CheckInvariants(run.GetGame());
  }
}

TEST_F(SimRunTest, UsingACardOnTheMapSpendsExactlyOneCopy) {
  SimRun run(*catalogs, RunSetup{"Monk", Difficulty::Regular, 6, false});
  run.Play(5);
  Game& game = run.GetGame();
  auto* inventory = dynamic_cast<PlayerInventory*>(game.Manager().GetPlayer()->Inventory());
  ASSERT_NE(inventory, nullptr);
  ASSERT_FALSE(game.battle.IsBattleActive());
  inventory->AddCard(std::string("berries"));
  inventory->AddCard(std::string("berries"));
  // USE_CARD takes a position in the card list, not an id. The position is looked up again for
  // each use, since the list may have changed in between.
  auto indexOf = [inventory]() -> int32_t {
    for (size_t i = 0; i < inventory->cards.size(); ++i) {
      if (inventory->cards[i]->Info().id == "berries") return static_cast<int32_t>(i);
    }
    return -1;
  };
  ASSERT_GE(indexOf(), 0);
  // Two additions must end as one entry with quantity 2, which also shows that the hero held no
  // berries before.
  ASSERT_EQ(inventory->GetCard(std::string("berries"))->quantity, 2);
  game.actions.Enqueue(ActionNames::USE_CARD, {indexOf()});
  game.Tick();
  ASSERT_NE(inventory->GetCard(std::string("berries")), nullptr);
  EXPECT_EQ(inventory->GetCard(std::string("berries"))->quantity, 1);
  // The last copy: the card goes, and nothing reads it after it is freed.
  game.actions.Enqueue(ActionNames::USE_CARD, {indexOf()});
  game.Tick();
  EXPECT_EQ(inventory->GetCard(std::string("berries")), nullptr);
}

TEST_F(SimRunTest, DialogsAreAnsweredWithTheButtonThatHelps) {
  struct Case {
    const char* name;
    // Expected is a zero-based index into this list, so the order of the keys matters.
    std::vector<std::string> buttons;  // term keys
    int expected;
  };
  auto room = [](RoomType type) { return TermKeys::RoomTypeName(type); };
  const std::vector<Case> cases = {
      {"sleep and heal rather than only rest", {"REST", "REST_AND_HEAL", "EXIT"}, 1},
      {"rest rather than leave", {"REST", "EXIT"}, 0},
      {"sell and go on", {"CONTINUE", "CANCEL"}, 0},
      {"the second chance keeps the treasury", {room(RoomType::Prison), room(RoomType::Treasury)}, 1},
      {"never cancel when something else is offered", {"CANCEL", "NEVER_ASK_AGAIN"}, 1},
  };
  SimRun run(*catalogs, RunSetup{"Goth", Difficulty::Regular, 2, false});
  run.Play(3);
  Game& game = run.GetGame();
  ASSERT_EQ(game.ui.TopDialog(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<EventButtonDetails> buttons;
    // The buttons get the localized text rather than the key, so the player has to recognise them
    // by what they say.
    for (const auto& key : c.buttons) buttons.emplace_back(Utility::LocalizedText(key));
    game.ui.ShowDialog(ModalDialogDetails("", buttons, false, false));
    SimPlayer player(game);
    std::optional<PlayerAction> answer;
    // The buttons take presses only a moment after the dialog shows.
    for (int tick = 0; tick < 120 && !answer; ++tick) {
      // Decide gives no answer while there is nothing to press, so the game is ticked and asked
      // again, up to 120 times.
      game.Tick();
      answer = player.Decide();
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->name, ActionNames::PRESS_DIALOG_BUTTON);
    EXPECT_EQ(answer->Number(0), c.expected);
    game.actions.Enqueue(*answer);
    game.Tick();
    game.Tick();
    // All cases share one game, so a dialog left open here would get in the way of the next case.
    EXPECT_EQ(game.ui.TopDialog(), nullptr);
  }
}

}  // namespace
}  // namespace cryptmoor::sim
