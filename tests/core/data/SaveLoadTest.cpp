// The files in the data folder: names, atomic replacement, none with a logged error for damaged files.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/data/SampleSnapshots.h"
#include "core/data/SaveLoad.h"
#include "core/data/SnapshotGraph.h"
#include "platform/Paths.h"
#include "platform/Random.h"

namespace cryptmoor {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty data folder of its own and catches everything logged in a string
// stream, so tests can check both the files and the messages.
class SaveLoadTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests apart when several test processes run at once.
    dir = fs::temp_directory_path() / ("cryptmoor-saveload-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left, since the tests compare
    // full folder listings.
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::SetDataDirOverride(dir);
    previousLogger = spdlog::default_logger();
    // The sink keeps a reference to log, not a copy, so the logger must not be used after the
    // fixture is gone.
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", sink));
  }
  void TearDown() override {
    // Restored before the log stream is destroyed; a logger left in place would write into a dead
    // stream.
    spdlog::set_default_logger(previousLogger);
    platform::SetDataDirOverride({});
    fs::remove_all(dir);
  }

  // Creates the parent folder first because ofstream does not. Binary mode keeps bytes unchanged
  // on every platform, and the temporary stream closes at the end of the statement, so the bytes
  // are on file before the test reads them.
  void WriteRaw(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // directory_iterator promises no order, so the names are sorted to compare with a fixed list.
  // Subfolders are listed by name but not entered.
  std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
  std::ostringstream log;
  std::shared_ptr<spdlog::logger> previousLogger;
};

TEST_F(SaveLoadTest, RunSavesLiveInTheirTwoFiles) {
  auto data = SampleSnapshots::Run(2);
  EXPECT_FALSE(SaveLoad::SaveExists());
  // A run that was never saved loads as null; the log check at the end of the test shows that this
  // is not logged as an error.
  EXPECT_EQ(SaveLoad::Load(false), nullptr);

  ASSERT_TRUE(SaveLoad::Save(*data, false));
  EXPECT_TRUE(fs::exists(dir / "game.dat"));
  EXPECT_TRUE(SaveLoad::SaveExists());
  ASSERT_TRUE(SaveLoad::Save(*data, true));
  EXPECT_TRUE(fs::exists(dir / "daily.dat"));
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"daily.dat", "game.dat"})) << "temporary files left behind";

  auto back = SaveLoad::Load(false);
  ASSERT_TRUE(back);
  // Compares the graphs built from both runs, because comparing the pointers would only ask
  // whether they are the same object.
  EXPECT_TRUE(SnapshotGraph::ToGraph(*back) == SnapshotGraph::ToGraph(*data));

  SaveLoad::Delete(true);
  EXPECT_FALSE(fs::exists(dir / "daily.dat"));
  // Still true because game.dat is untouched; the flag picks one file and deleting it must leave
  // the other alone.
  EXPECT_TRUE(SaveLoad::SaveExists());
  SaveLoad::Delete(true);  // already gone: nothing happens
  SaveLoad::Delete(false);
  EXPECT_FALSE(SaveLoad::SaveExists());
  EXPECT_EQ(log.str().find("error"), std::string::npos) << log.str();
}

TEST_F(SaveLoadTest, ThreeFloorsStayInFirstVisitOrderWhenGoingBack) {
  auto data = SampleSnapshots::Run(3);
  ASSERT_TRUE(SaveLoad::Save(*data, false));
  auto first = SaveLoad::Load(false);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->currentLevel, 3);

  first->currentLevel = 2;  // the hero went back up to floor 2 and the run was saved again
  ASSERT_TRUE(SaveLoad::Save(*first, false));
  auto second = SaveLoad::Load(false);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->currentLevel, 2);
  ASSERT_EQ(second->levelsData.size(), 3u);
  // The list keeps floors 1, 2, 3 although the current level is now 2: the position in the list
  // follows the first visit, not where the hero stands.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(second->levelsData[i]->number, i + 1);
  EXPECT_EQ(second->difficulty, data->difficulty);
}

TEST_F(SaveLoadTest, RecordsFilePerDifficulty) {
  EXPECT_FALSE(SaveLoad::RecordExists(Difficulty::Regular));
  EXPECT_EQ(SaveLoad::LoadRecords(Difficulty::Regular), nullptr);
  EXPECT_EQ(log.str().find("error"), std::string::npos) << "a missing file is not an error";

  for (Difficulty d : {Difficulty::Regular, Difficulty::Casual, Difficulty::Extreme}) {
    ASSERT_TRUE(SaveLoad::Save(*SampleSnapshots::Records(d, 2)));
  }
  // The expected names are in alphabetical order, as FilesIn sorts them, not in the order they
  // were saved.
  EXPECT_EQ(FilesIn(dir / "records"),
            (std::vector<std::string>{"Casual_records.dat", "Extreme_records.dat", "Regular_records.dat"}));
  EXPECT_TRUE(SaveLoad::RecordExists(Difficulty::Regular));
  auto back = SaveLoad::LoadRecords(Difficulty::Extreme);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->difficulty, Difficulty::Extreme);
  EXPECT_EQ(back->data.size(), 2u);
}

TEST_F(SaveLoadTest, DamagedFilesYieldNoneAndLogWhy) {
  const auto good = SnapshotGraph::Encode(*SampleSnapshots::Records(Difficulty::Regular, 1));
  // Half of a real file: the start is valid, so the decoder gets further than with the garbage
  // case. A std::string can carry the zero bytes in it.
  const std::string truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : {Case{"garbage", "not a save at all"}, Case{"empty", ""}, Case{"truncated", truncated}}) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, otherwise messages from the case before would satisfy the checks
    // below.
    log.str("");
    // The same bytes go to a records file, a statistics file and a run save, so each of the three
    // loaders meets each kind of damage.
    WriteRaw(SaveLoad::RecordsFile(Difficulty::Regular), c.bytes);
    WriteRaw(dir / "records" / "5.dat", c.bytes);
    WriteRaw(dir / "game.dat", c.bytes);
    EXPECT_EQ(SaveLoad::LoadRecords(Difficulty::Regular), nullptr);
    EXPECT_EQ(SaveLoad::LoadEvents("5.dat"), nullptr);
    EXPECT_EQ(SaveLoad::Load(false), nullptr);
    EXPECT_NE(log.str().find("Regular_records.dat"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("5.dat"), std::string::npos) << log.str();
    // spdlog's default pattern prints the level in square brackets, which makes this a check of
    // the level and not only of the text.
    EXPECT_NE(log.str().find("[error]"), std::string::npos) << log.str();
  }
}

TEST_F(SaveLoadTest, StatisticsFilesInTheSameSecondGetDifferentNames) {
  const auto stats = SampleSnapshots::Statistics();
  const std::string first = SaveLoad::Save(*stats, 42);
  const std::string second = SaveLoad::Save(*stats, 42);
  const std::string third = SaveLoad::Save(*stats, 42);
  EXPECT_EQ(first, "42.dat");
  // A taken name gets one digit before the extension: "42.dat" has 6 characters, and a second name
  // such as "427.dat" has 7. The test accepts any digit there.
  ASSERT_EQ(second.size(), first.size() + 1);
  EXPECT_EQ(second.substr(0, 2), "42");
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(second[2])));
  EXPECT_NE(third, first);
  // The third save has to avoid both names already in use, not just the plain one.
  EXPECT_NE(third, second);
  for (const auto& name : {first, second, third}) {
    SCOPED_TRACE(name);
    auto back = SaveLoad::LoadEvents(name);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->finalScore, stats->finalScore);
  }
  EXPECT_NE(log.str().find((dir / "records" / "42.dat").string()), std::string::npos) << "full path is logged";

  SaveLoad::DeleteEventsData(second);
  EXPECT_FALSE(fs::exists(dir / "records" / second));
  EXPECT_EQ(SaveLoad::LoadEvents(second), nullptr);

  // Without a number the test cannot foresee the name, so it checks only the ending and that the
  // returned name is the file's real one.
  const std::string now = SaveLoad::Save(*stats);
  EXPECT_TRUE(now.ends_with(".dat"));
  EXPECT_TRUE(fs::exists(dir / "records" / now));
}

TEST_F(SaveLoadTest, StatisticsNamesFromRecordsCannotLeaveTheRecordsFolder) {
  // Makes "../game.dat" point at a file that exists and loads, so a null below means that the name
  // was refused and not that nothing was found.
  ASSERT_TRUE(SaveLoad::Save(*SampleSnapshots::Run(1), false));
  fs::create_directories(dir / "records");
  for (const char* name : {"../game.dat", "/etc/passwd", "..", "", "a/b.dat", ".hidden"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(SaveLoad::IsValidEventsFileName(name));
    EXPECT_EQ(SaveLoad::LoadEvents(name), nullptr);
    // Must do nothing for these names; the run save is checked after the loop.
    SaveLoad::DeleteEventsData(name);
  }
  EXPECT_TRUE(fs::exists(dir / "game.dat"));
  EXPECT_TRUE(SaveLoad::IsValidEventsFileName("427.dat"));
}

TEST_F(SaveLoadTest, AFailedWriteKeepsTheOldFile) {
  auto data = SampleSnapshots::Run(1);
  ASSERT_TRUE(SaveLoad::Save(*data, false));
  const auto before = fs::file_size(dir / "game.dat");
  // A record the writer cannot represent (an inventory of a kind no file knows) must not touch the old save.
  struct StrangeInventory : InventoryData {};
  // The failure comes from the record itself, with disk and folder in order, so the old file
  // survives only if encoding fails before game.dat is replaced.
  data->player->inventory = std::make_shared<StrangeInventory>();
  EXPECT_FALSE(SaveLoad::Save(*data, false));
  EXPECT_EQ(fs::file_size(dir / "game.dat"), before);
  // An equal size alone would not show that the content is intact, so the old save is loaded as
  // well.
  EXPECT_TRUE(SaveLoad::Load(false));
  EXPECT_NE(log.str().find("[error]"), std::string::npos);
}

}  // namespace
}  // namespace cryptmoor
