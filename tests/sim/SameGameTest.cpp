// Floors, whole runs and saves as the game made them before its services were passed by ownership
// instead of reached through process-wide instances: nothing a player or a save can see was to change.
// The pinned digests were taken from the outputs of the build before that change (commit cd734a1):
// `cryptmoor-sim floor --level N --seed 1 --json --count 200`, the lines of
// `cryptmoor-sim play --seed 1 --runs 20 --hero all --difficulty all --json` without their CPU seconds,
// and the files of `cryptmoor-sim save sample`. Each digest is the 64-bit FNV-1a of that text or file.
// A difference means a floor, a run or a save changed: find out why before touching a pinned value.
// Runs and saves since, for mended rules (floors are untouched): a shop prices its stock and the hero's
// cards when it opens, so the draws of its price modifiers no longer follow what the simulated player
// looked at first (27 runs, 2 saves); equipping refuses a digging tool before the Mine skill, so the
// simulated player carries the pick until it can dig (9 runs); a worn vision ring no longer stands in for
// NightVision in the skill tree, so the simulated player learns NightVision before Mine and DeepVision
// (2 runs).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

#include "../platform/TempDir.h"
#include "core/content/CatalogScope.h"
#include "core/data/SnapshotGraph.h"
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
      {"Warrior", Difficulty::Casual, 1, 0x04def3d8603a47e4ull},
      {"Warrior", Difficulty::Casual, 2, 0x403e675e303de263ull},
      {"Warrior", Difficulty::Regular, 1, 0xf9202868b52a5c8full},
      {"Warrior", Difficulty::Regular, 2, 0x8e963c239998a651ull},
      {"Warrior", Difficulty::Extreme, 1, 0x23fba276c3ed31a2ull},
      {"Warrior", Difficulty::Extreme, 2, 0x4cd6c8e586fbfa1full},
      {"Monk", Difficulty::Casual, 1, 0x43c5a3352ec0ac77ull},
      {"Monk", Difficulty::Casual, 2, 0x4e2d354c9fcabc6cull},
      {"Monk", Difficulty::Regular, 1, 0x47f1131b3df6380eull},
      {"Monk", Difficulty::Regular, 2, 0xc1265d0927f5f6e2ull},
      {"Monk", Difficulty::Extreme, 1, 0x9b464c2c769b952dull},
      {"Monk", Difficulty::Extreme, 2, 0xb114f891117fd233ull},
      {"Catgirl", Difficulty::Casual, 1, 0x9ecc18a01c5ad655ull},
      {"Catgirl", Difficulty::Casual, 2, 0x5c733cdf8c792189ull},
      {"Catgirl", Difficulty::Regular, 1, 0xa19fb8d098a5803aull},
      {"Catgirl", Difficulty::Regular, 2, 0x5dc3e314a1dd2955ull},
      {"Catgirl", Difficulty::Extreme, 1, 0xfe6f4313bbe0bf25ull},
      {"Catgirl", Difficulty::Extreme, 2, 0x316f46696825f36cull},
      {"Entrepreneur", Difficulty::Casual, 1, 0x661709c1b77bfde1ull},
      {"Entrepreneur", Difficulty::Casual, 2, 0x18091ce87a9ea6aeull},
      {"Entrepreneur", Difficulty::Regular, 1, 0x7a46ee16ca1fa2c1ull},
      {"Entrepreneur", Difficulty::Regular, 2, 0x306edbf706fe885cull},
      {"Entrepreneur", Difficulty::Extreme, 1, 0x92539c7602d6226full},
      {"Entrepreneur", Difficulty::Extreme, 2, 0x95ae962b52a3b6c9ull},
      {"Fatty", Difficulty::Casual, 1, 0x6057275dc62d8535ull},
      {"Fatty", Difficulty::Casual, 2, 0xa9bac6ef65e6f928ull},
      {"Fatty", Difficulty::Regular, 1, 0x3d0e4206ebf99601ull},
      {"Fatty", Difficulty::Regular, 2, 0xde745f967595236bull},
      {"Fatty", Difficulty::Extreme, 1, 0xa68451cf006c3b5aull},
      {"Fatty", Difficulty::Extreme, 2, 0x498dab02b835a0aaull},
      {"Goth", Difficulty::Casual, 1, 0xf7cb709cc3066be0ull},
      {"Goth", Difficulty::Casual, 2, 0x4c20183eacf7a60eull},
      {"Goth", Difficulty::Regular, 1, 0xefeb51bf5386fd70ull},
      {"Goth", Difficulty::Regular, 2, 0xde6bfe301ec92fa8ull},
      {"Goth", Difficulty::Extreme, 1, 0xaec9868760e0e838ull},
      {"Goth", Difficulty::Extreme, 2, 0xf71ac89e98475db9ull},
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
      {"Monk", Difficulty::Regular, 1, 30, 0x59043ea0e0a22046ull},
      {"Monk", Difficulty::Regular, 2, 30, 0xf8bb1893681f2671ull},
      {"Monk", Difficulty::Regular, 3, 30, 0xcf2a5fb710eadd60ull},
      {"Warrior", Difficulty::Casual, 7, 40, 0x2627e28c445a5502ull},
      {"Warrior", Difficulty::Extreme, 7, 40, 0x6af6a1d190945270ull},
      {"Catgirl", Difficulty::Casual, 7, 40, 0x584101ced1fd3ebaull},
      {"Catgirl", Difficulty::Extreme, 7, 40, 0x4e32680cef268903ull},
      {"Goth", Difficulty::Casual, 7, 40, 0x151257c9af95a350ull},
      {"Goth", Difficulty::Extreme, 7, 40, 0xfdb6c0158b0efe4full},
  };
  for (const Pinned& pinned : samples) {
    SCOPED_TRACE(fmt::format("{} seed {} for {} turns", pinned.hero, pinned.seed, pinned.turns));
    FreshData data;
    SimRun run(*catalogs, RunSetup{pinned.hero, pinned.difficulty, pinned.seed, false});
    run.Play(pinned.turns);
    const std::vector<uint8_t> bytes = SnapshotGraph::Encode(*run.GetGame().Manager().CreateSnapshot());
    EXPECT_EQ(Digest(std::string(bytes.begin(), bytes.end())), pinned.file);
  }
}

}  // namespace
}  // namespace cryptmoor::sim
