// Floors, whole runs and saves as the game made them before its services were passed by ownership
// instead of reached through process-wide instances: nothing a player or a save can see was to change.
// The pinned digests were taken from the outputs of the build before that change (commit cd734a1):
// `cryptmoor-sim floor --level N --seed 1 --json --count 200`, the lines of
// `cryptmoor-sim play --seed 1 --runs 20 --hero all --difficulty all --json` without their CPU seconds,
// and the files of `cryptmoor-sim save sample`. Each digest is the 64-bit FNV-1a of that text or file; a save is
// compared without the consoles' rows, which a game without a window did not keep then.
// A difference means a floor, a run or a save changed: find out why before touching a pinned value.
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
      {"Warrior", Difficulty::Casual, 1, 0x69c35ec5919a3c1aull},
      {"Warrior", Difficulty::Casual, 2, 0x403e675e303de263ull},
      {"Warrior", Difficulty::Regular, 1, 0x407b7828b162cc03ull},
      {"Warrior", Difficulty::Regular, 2, 0x8880ff272b3a8997ull},
      {"Warrior", Difficulty::Extreme, 1, 0x23fba276c3ed31a2ull},
      {"Warrior", Difficulty::Extreme, 2, 0x8d83288449516854ull},
      {"Monk", Difficulty::Casual, 1, 0xfbaca9f9faa9e37dull},
      {"Monk", Difficulty::Casual, 2, 0x91e7abffe88650afull},
      {"Monk", Difficulty::Regular, 1, 0xd9bf1149b28e599full},
      {"Monk", Difficulty::Regular, 2, 0xc1265d0927f5f6e2ull},
      {"Monk", Difficulty::Extreme, 1, 0x9b464c2c769b952dull},
      {"Monk", Difficulty::Extreme, 2, 0x6277f2a09b579104ull},
      {"Catgirl", Difficulty::Casual, 1, 0x9ecc18a01c5ad655ull},
      {"Catgirl", Difficulty::Casual, 2, 0x3e79886f916f2edcull},
      {"Catgirl", Difficulty::Regular, 1, 0xe93ff36a9ed71457ull},
      {"Catgirl", Difficulty::Regular, 2, 0x460b614e1f9a59bdull},
      {"Catgirl", Difficulty::Extreme, 1, 0x0568b0880eb87eaeull},
      {"Catgirl", Difficulty::Extreme, 2, 0xad3cea68753101d9ull},
      {"Entrepreneur", Difficulty::Casual, 1, 0x9f50f6bc37917663ull},
      {"Entrepreneur", Difficulty::Casual, 2, 0x848ff1ef6177153full},
      {"Entrepreneur", Difficulty::Regular, 1, 0x034267e29e82dfd6ull},
      {"Entrepreneur", Difficulty::Regular, 2, 0xd660489dfe7804bdull},
      {"Entrepreneur", Difficulty::Extreme, 1, 0x0242e7abc542db41ull},
      {"Entrepreneur", Difficulty::Extreme, 2, 0x7aa44134e28505a4ull},
      {"Fatty", Difficulty::Casual, 1, 0x6af356e6e1e4e96eull},
      {"Fatty", Difficulty::Casual, 2, 0xa9bac6ef65e6f928ull},
      {"Fatty", Difficulty::Regular, 1, 0xd25c9c17cc56297aull},
      {"Fatty", Difficulty::Regular, 2, 0x260ac7dfcce1f746ull},
      {"Fatty", Difficulty::Extreme, 1, 0xe8e050ee765c77beull},
      {"Fatty", Difficulty::Extreme, 2, 0x615598f6a609971bull},
      {"Goth", Difficulty::Casual, 1, 0xc0df9628e26e2920ull},
      {"Goth", Difficulty::Casual, 2, 0x6a5c95cad23e4d82ull},
      {"Goth", Difficulty::Regular, 1, 0xa3097efc31e673f1ull},
      {"Goth", Difficulty::Regular, 2, 0xd4e430621ce1e87aull},
      {"Goth", Difficulty::Extreme, 1, 0x43fd9ccfb68dea66ull},
      {"Goth", Difficulty::Extreme, 2, 0x0b5157b2e4581ad6ull},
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
      {"Warrior", Difficulty::Extreme, 7, 40, 0x466f92f4c4e50033ull},
      {"Catgirl", Difficulty::Casual, 7, 40, 0x584101ced1fd3ebaull},
      {"Catgirl", Difficulty::Extreme, 7, 40, 0x4e32680cef268903ull},
      {"Goth", Difficulty::Casual, 7, 40, 0x151257c9af95a350ull},
      {"Goth", Difficulty::Extreme, 7, 40, 0x2372c46cea3abccfull},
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
