/*
 * These tests load sound lists into a SoundCatalog and check both the entries and the reported
 * errors. The shipped list is tested against the names and types expected of it, and broken lists
 * are written to a temporary folder. Load returns whether the list was good and collects problems
 * in a ContentErrors. A sound keeps the file names from the list apart from the clips really
 * loaded, so the list can be checked on a machine without the audio files.
 */
#include "core/ContentErrors.h"
#include "presentation/SoundCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace cryptmoor {
namespace {

// A folder of its own for one test, removed when the object goes out of scope.
class TempFolder {
 public:
  TempFolder() {
    // The process id and the test name keep test programs that run at the same time out of each
    // other's folders.
    path = std::filesystem::temp_directory_path() / ("cryptmoor-sounds-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an aborted run with the same process id would otherwise show up as clips.
    // Removing a folder that does not exist is no error.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(path / name) << text;
    return path / name;
  }
  std::filesystem::path path;
};

const std::filesystem::path SHIPPED = std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / SoundCatalog::FILE_NAME;

TEST(SoundCatalog, ShippedListHasEverySoundTheGameNames) {
  SoundCatalog catalog;
  ContentErrors errors;
  // The checks below need a loaded list, so a failure stops the test here and prints the collected
  // errors.
  ASSERT_TRUE(catalog.Load(SHIPPED, errors)) << errors.ToString();
  struct Expected {
    const char* name;
    SoundType type;
  };
  const Expected names[] = {
      {"buttonClick", SoundType::UI},         {"equipSound", SoundType::UI},
      {"recycleSound", SoundType::UI},        {"shopBuySound", SoundType::UI},
      {"shopSellSound", SoundType::UI},       {"learnSkillSound", SoundType::UI},
      {"goldSound", SoundType::SFX},          {"levelUpSound", SoundType::SFX},
      {"alarmSound", SoundType::SFX},         {"holyPowerSound", SoundType::SFX},
      {"gameOverSound", SoundType::SFX},      {"victorySound", SoundType::SFX},
      {"battleSound", SoundType::SFX},        {"revealSound", SoundType::SFX},
      {"rollSound", SoundType::SFX},          {"rollStopSound", SoundType::SFX},
      {"footstepSound", SoundType::SFX},      {"miningSound", SoundType::SFX},
      {"bleedSound", SoundType::SFX},         {"bedSound", SoundType::SFX},
      {"doorSound", SoundType::SFX},          {"chestSound", SoundType::SFX},
      {"spikesExecuteSound", SoundType::SFX}, {"spikesHitSound", SoundType::SFX},
      {"spikesMissSound", SoundType::SFX},    {"attackCritSound", SoundType::SFX},
      {"ambientSound", SoundType::Ambient},   {"menuMusic", SoundType::Music},
      {"levelMusic", SoundType::Music},       {"battleMusic", SoundType::Music},
      {"shopMusic", SoundType::Music},
  };
  for (const Expected& e : names) {
    const SoundEntity* sound = catalog.Find(e.name);
    // Has to stop the test, since the next lines read through the pointer. It also lets the later
    // loops use Find on names from this table without checking again.
    ASSERT_NE(sound, nullptr) << e.name;
    EXPECT_EQ(sound->type, e.type) << e.name;
    EXPECT_FALSE(sound->clipFiles.empty()) << e.name;
  }
  // Builds twelve names from six skills and two outcomes, such as attackSuccessSound.
  for (const char* skill : {"attack", "punch", "bleed", "retreat", "roar", "switch"}) {
    for (const char* outcome : {"SuccessSound", "FailSound"}) {
      EXPECT_NE(catalog.Find(std::string(skill) + outcome), nullptr) << skill << outcome;
    }
  }
  for (const char* music : {"menuMusic", "levelMusic", "battleMusic", "shopMusic"}) {
    EXPECT_TRUE(catalog.Find(music)->isLooping) << music;
  }
  EXPECT_TRUE(catalog.Find("levelMusic")->IsMusicPlaylist());
  EXPECT_TRUE(catalog.Find("ambientSound")->isLooping);
  EXPECT_GT(catalog.Find("ambientSound")->clipFiles.size(), 1u) << "the run seed has a choice";
}

TEST(SoundCatalog, MissingClipsAreSkippedNotFatal) {
  TempFolder empty;
  SoundCatalog catalog;
  ContentErrors errors;
  // The third argument replaces the clip folder named in the list. An empty folder makes each file
  // missing, yet Load must still succeed.
  ASSERT_TRUE(catalog.Load(SHIPPED, errors, empty.path)) << errors.ToString();
  EXPECT_EQ(catalog.ClipFolder(), empty.path);
  // With an empty catalog the loop below would pass without checking anything.
  ASSERT_FALSE(catalog.All().empty());
  for (const auto& sound : catalog.All()) {
    EXPECT_TRUE(sound->clips.empty()) << sound->name;
    // The names survive even though no clip was loaded, so a missing file can still be told from a
    // sound that lists none.
    EXPECT_FALSE(sound->clipFiles.empty()) << sound->name;
  }
}

TEST(SoundCatalog, InstalledClipsAreFoundAndShared) {
  SoundCatalog catalog;
  ContentErrors errors;
  ASSERT_TRUE(catalog.Load(SHIPPED, errors)) << errors.ToString();
  // Without the audio package there is nothing to compare, so the test is skipped and not failed.
  if (!std::filesystem::exists(catalog.ClipFolder())) GTEST_SKIP() << "sound package not installed";
  for (const auto& sound : catalog.All()) EXPECT_EQ(sound->clips.size(), sound->clipFiles.size()) << sound->name;
  // Compares the pointers: both sounds name the same file and must share one loaded clip.
  EXPECT_EQ(catalog.Find("goldSound")->clips[0], catalog.Find("shopBuySound")->clips[0]) << "one clip per file";
}

TEST(SoundCatalog, BrokenEntriesAreReportedWithTheirPlace) {
  TempFolder folder;
  // Each entry breaks rules of its own. The first leaves the clip folder, and the second repeats a
  // name and has an unknown type. The third has a volume out of range, a resume flag on a UI sound
  // and an unknown key. The last gives an absolute path, next to a file that is merely missing.
  const auto file = folder.Write("sounds.json", R"({
    "clipFolder": "clips",
    "sounds": [
      {"name": "a", "type": "SFX", "clips": ["../../etc/passwd"]},
      {"name": "a", "type": "Loud"},
      {"name": "b", "type": "UI", "volumeScale": 3, "isResumable": true, "colour": "red"},
      {"name": "c", "type": "Music", "clips": ["/abs/theme.ogg", "theme.ogg"]}
    ]
  })");
  SoundCatalog catalog;
  ContentErrors errors;
  EXPECT_FALSE(catalog.Load(file, errors, folder.path));
  const std::string report = errors.ToString();
  // Finding the whole set in one report shows that loading goes on after the first error. The
  // places count from zero, so sounds[3] is the entry named c.
  for (const char* expected : {"sounds[0]", "inside the clip folder", "listed twice", "Loud", "volumeScale",
                               "isResumable", "colour", "sounds[3]"}) {
    EXPECT_NE(report.find(expected), std::string::npos) << expected << " in:\n" << report;
  }
  // Load returned false, yet the entry can still be found; only its clips are left out.
  EXPECT_TRUE(catalog.Find("c")->clips.empty()) << "theme.ogg is not there either";

  // A fresh collector, because the first one already holds errors and would prove nothing about
  // this file.
  ContentErrors notJson;
  EXPECT_FALSE(SoundCatalog().Load(folder.Write("bad.json", "{ nope"), notJson));
  EXPECT_FALSE(notJson.Empty());
}

}  // namespace
}  // namespace cryptmoor
