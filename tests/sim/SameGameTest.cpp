// Floors, whole runs and saves as the game made them before its services were passed by ownership
// instead of reached through process-wide instances: nothing a player or a save can see was to change.
// The pinned digests were taken from the outputs of the build before that change (commit cd734a1):
// `cryptmoor-sim floor --level N --seed 1 --json --count 200`, the lines of
// `cryptmoor-sim play --seed 1 --runs 20 --hero all --difficulty all --json` without their CPU seconds,
// and the files of `cryptmoor-sim save sample`. Each digest is the 64-bit FNV-1a of that text or file; a save is
// compared without the consoles' rows, which a game without a window did not keep then.
// A difference means a floor, a run or a save changed: find out why before touching a pinned value.
// Re-pinned once since, when the wheel's result came to stay up for 1.2 s of game time before its room
// opens: effects already on their timers then (a slain enemy's experience after its 1.5 s death) land
// before the reveal's turn instead of after it, so level-ups and what follows them come a turn or two
// earlier. The floors did not change.
// Re-pinned again for mended rules (floors are untouched): a shop prices its stock and the hero's
// cards when it opens, so the draws of its price modifiers no longer follow what the simulated player
// looked at first (25 runs, 2 saves); equipping refuses a digging tool before the Mine skill, so the
// simulated player carries the pick until it can dig (8 runs); a worn vision ring no longer stands in for
// NightVision in the skill tree, so the simulated player learns NightVision before Mine and DeepVision
// (6 runs).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

#include "../platform/TempDir.h"
#include "core/content/CatalogScope.h"
#include "core/data/GameData.h"
#include "core/data/SnapshotGraph.h"
#include "core/data/UIData.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "level/FloorDump.h"
#include "level/Level.h"
#include "level/LevelGenerator.h"
#include "level/LevelInfo.h"
#include "level/StandaloneFloorServices.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "sim/SimRun.h"

namespace cryptmoor::sim {
namespace {

uint64_t Digest(const std::string& text) {
  return FloorDump::Hash(text);
}

class SameGameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { catalogs = std::make_unique<CatalogScope>(CRYPTMOOR_CONTENT_DIR); }
  static void TearDownTestSuite() { catalogs.reset(); }
  void SetUp() override { ASSERT_TRUE(catalogs->Ok()) << catalogs->Errors(); }
  void TearDown() override { platform::SetDataDirOverride({}); }

  // Every run in a folder of its own with fresh preferences, as `play` and `save sample` give it.
  struct FreshData {
    FreshData() {
      platform::SetDataDirOverride(folder.Path());
      platform::SetGlobalPreferences(platform::Preferences());
    }
    TempDir folder;
  };

  static inline std::unique_ptr<CatalogScope> catalogs;
};

TEST_F(SameGameTest, EveryFloorOfTwoHundredSeeds) {
  const uint64_t pinned[] = {0xbb5516391b6c4b61ull, 0x8bc080066f9864d7ull, 0x16b16c00c7e784a7ull,
                             0x74216ec7887b14acull, 0xd4acbee4ef6f9c52ull, 0x012b099a5594d998ull,
                             0xba9a08cf6180a1ebull, 0xcbd949d1a2e8c83eull, 0x1ad7401b0cecdb9full,
                             0x2ccd9a4244add6aeull};
  auto& floors = catalogs->Content().levelsInfo;
  ASSERT_EQ(floors.size(), std::size(pinned));
  for (int32_t number = 1; number <= static_cast<int32_t>(floors.size()); ++number) {
    StandaloneFloorServices tool;
    LevelGenerator generator(tool.Services());
    LevelInfo& info = *floors[static_cast<size_t>(number - 1)];
    std::string lines;
    for (int32_t seed = 1; seed <= 200; ++seed) {
      auto level = generator.GenerateLevel(number, info.Description(seed), seed);
      ASSERT_NE(level, nullptr) << "floor " << number << " seed " << seed;
      lines += fmt::format("{} {:016x}\n", seed, FloorDump::Hash(FloorDump::ToJson(*level, seed)));
    }
    EXPECT_EQ(Digest(lines), pinned[number - 1]) << "floor " << number;
  }
}

TEST_F(SameGameTest, WholeRunsOfEveryHeroOnEveryDifficulty) {
  struct Pinned {
    const char* hero;
    Difficulty difficulty;
    int32_t seed;
    uint64_t line;
  };
  const Pinned runs[] = {
      {"Warrior", Difficulty::Casual, 1, 0xce72b55ba2efa16cull},
      {"Warrior", Difficulty::Casual, 2, 0xc4d877688b024069ull},
      {"Warrior", Difficulty::Regular, 1, 0x559e5d8ece2e76fdull},
      {"Warrior", Difficulty::Regular, 2, 0xccb4ffa974c5eb5aull},
      {"Warrior", Difficulty::Extreme, 1, 0x23fba276c3ed31a2ull},
      {"Warrior", Difficulty::Extreme, 2, 0xa813d1a859472fc8ull},
      {"Monk", Difficulty::Casual, 1, 0x69027d263b73ebabull},
      {"Monk", Difficulty::Casual, 2, 0x43d7935737f64797ull},
      {"Monk", Difficulty::Regular, 1, 0x5a55151b3dd825a1ull},
      {"Monk", Difficulty::Regular, 2, 0x401361214718a17bull},
      {"Monk", Difficulty::Extreme, 1, 0x9b464c2c769b952dull},
      {"Monk", Difficulty::Extreme, 2, 0x80b07d6e4e7cfeb2ull},
      {"Catgirl", Difficulty::Casual, 1, 0x0fd183f11d6c9528ull},
      {"Catgirl", Difficulty::Casual, 2, 0xe0c5c992811c831aull},
      {"Catgirl", Difficulty::Regular, 1, 0xa19fb8d098a5803aull},
      {"Catgirl", Difficulty::Regular, 2, 0x5dc3e314a1dd2955ull},
      {"Catgirl", Difficulty::Extreme, 1, 0x7f3f26e063952ca4ull},
      {"Catgirl", Difficulty::Extreme, 2, 0xb0ec5986e7033a24ull},
      {"Entrepreneur", Difficulty::Casual, 1, 0x23e8c93d45295382ull},
      {"Entrepreneur", Difficulty::Casual, 2, 0xd93f83a9ac16a8ddull},
      {"Entrepreneur", Difficulty::Regular, 1, 0x7a46ee16ca1fa2c1ull},
      {"Entrepreneur", Difficulty::Regular, 2, 0x306edbf706fe885cull},
      {"Entrepreneur", Difficulty::Extreme, 1, 0x6b3752f6564ab1ccull},
      {"Entrepreneur", Difficulty::Extreme, 2, 0x95ae962b52a3b6c9ull},
      {"Fatty", Difficulty::Casual, 1, 0xd546726a1bc8b931ull},
      {"Fatty", Difficulty::Casual, 2, 0xc91acd924042a506ull},
      {"Fatty", Difficulty::Regular, 1, 0x3d0e4206ebf99601ull},
      {"Fatty", Difficulty::Regular, 2, 0xe3af5d9f71069c21ull},
      {"Fatty", Difficulty::Extreme, 1, 0xa68451cf006c3b5aull},
      {"Fatty", Difficulty::Extreme, 2, 0xc798be09c62055a1ull},
      {"Goth", Difficulty::Casual, 1, 0xf7cb709cc3066be0ull},
      {"Goth", Difficulty::Casual, 2, 0x5aad49282c781f8eull},
      {"Goth", Difficulty::Regular, 1, 0x93ca32b0ef50df85ull},
      {"Goth", Difficulty::Regular, 2, 0x6c488f63b7235485ull},
      {"Goth", Difficulty::Extreme, 1, 0x5869cf38bfa23716ull},
      {"Goth", Difficulty::Extreme, 2, 0x6fb8077c508b9b4eull},
  };
  for (const Pinned& pinned : runs) {
    FreshData data;
    SimRun run(*catalogs, RunSetup{pinned.hero, pinned.difficulty, pinned.seed, false});
    std::string line = run.Play().JsonLine();
    // The line as `play --json` prints it, without the CPU seconds that differ from run to run.
    const size_t cpu = line.find(",\"cpuSeconds\":");
    ASSERT_NE(cpu, std::string::npos);
    line.erase(cpu, line.size() - 1 - cpu);
    EXPECT_EQ(Digest(line), pinned.line) << line;
  }
}

TEST_F(SameGameTest, SampleSavesToTheByte) {
  struct Pinned {
    const char* hero;
    Difficulty difficulty;
    int32_t seed;
    int32_t turns;
    uint64_t file;
  };
  const Pinned samples[] = {
      {"Monk", Difficulty::Regular, 1, 30, 0xd446c7aa6a2389f1ull},
      {"Monk", Difficulty::Regular, 2, 30, 0xf8bb1893681f2671ull},
      {"Monk", Difficulty::Regular, 3, 30, 0x9c17f6e207bd2f81ull},
      {"Warrior", Difficulty::Casual, 7, 40, 0x2627e28c445a5502ull},
      {"Warrior", Difficulty::Extreme, 7, 40, 0x347ccc8afe40efb7ull},
      {"Catgirl", Difficulty::Casual, 7, 40, 0x584101ced1fd3ebaull},
      {"Catgirl", Difficulty::Extreme, 7, 40, 0x80a9bd052b8155b8ull},
      {"Goth", Difficulty::Casual, 7, 40, 0x151257c9af95a350ull},
      {"Goth", Difficulty::Extreme, 7, 40, 0xfdb6c0158b0efe4full},
  };
  for (const Pinned& pinned : samples) {
    SCOPED_TRACE(fmt::format("{} seed {} for {} turns", pinned.hero, pinned.seed, pinned.turns));
    FreshData data;
    SimRun run(*catalogs, RunSetup{pinned.hero, pinned.difficulty, pinned.seed, false});
    run.Play(pinned.turns);
    auto snapshot = run.GetGame().Manager().CreateSnapshot();
    // The run's two logs are kept in the save since the window arrived (a game without consoles wrote none):
    // they hold the run's last lines, and without them every byte is as it was.
    ASSERT_TRUE(snapshot->uiData);
    auto& rows = snapshot->uiData->consoleMessages;
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) ASSERT_EQ(row.size(), static_cast<size_t>(UIData::MAX_LINES));
    EXPECT_NE(rows[0][0], nullptr) << "the level log is empty after " << pinned.turns << " turns";
    rows.clear();
    const std::vector<uint8_t> bytes = SnapshotGraph::Encode(*snapshot);
    EXPECT_EQ(Digest(std::string(bytes.begin(), bytes.end())), pinned.file);
  }
}

// The window plays with sound; the tools and the pinned runs above without. A sound's clip, start and pitch
// must never come from the run's generator, or the same run would take another turn in the window.
TEST_F(SameGameTest, SoundNeverShiftsARun) {
  auto play = [](bool sound) {
    FreshData data;
    SimRun run(*catalogs, RunSetup{"Goth", Difficulty::Regular, 4, false});
    if (sound) run.GetGame().EnableAudio(CRYPTMOOR_CONTENT_DIR, true);
    run.Play(60);
    const std::vector<uint8_t> bytes = SnapshotGraph::Encode(*run.GetGame().Manager().CreateSnapshot());
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string quiet = play(false);
  EXPECT_EQ(play(true), quiet);
}

}  // namespace
}  // namespace cryptmoor::sim
