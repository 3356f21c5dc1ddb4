#include "TempDir.h"

#include "platform/AtomicFile.h"
#include "platform/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>

using cryptmoor::platform::Preferences;

TEST(Preferences, ValuesSurviveIntoANewStore) {
  TempDir dir;
  auto file = dir.Path() / "config" / "preferences.json";
  {
    Preferences p(file);
    p.SetString("LANGUAGE", "uk");
    p.SetInt("HERO_INDEX", 3);
    p.SetInt("TUTORIAL_SLIDE_NUMBER_MAINMENU", -2);
  }
  Preferences again(file);
  EXPECT_TRUE(again.HasKey("LANGUAGE"));
  EXPECT_EQ(again.GetString("LANGUAGE", "en"), "uk");
  EXPECT_EQ(again.GetInt("HERO_INDEX", 0), 3);
  EXPECT_EQ(again.GetInt("TUTORIAL_SLIDE_NUMBER_MAINMENU", 0), -2);
  // Missing keys and the other kind of value both give the default.
  EXPECT_FALSE(again.HasKey("DIFFICULTY"));
  EXPECT_EQ(again.GetInt("DIFFICULTY", 1), 1);
  EXPECT_EQ(again.GetInt("LANGUAGE", 7), 7);
  EXPECT_EQ(again.GetString("HERO_INDEX", "x"), "x");

  again.DeleteKey("HERO_INDEX");
  EXPECT_FALSE(Preferences(file).HasKey("HERO_INDEX"));
}

TEST(Preferences, DamagedFileStartsEmptyAndIsReplacedOnWrite) {
  TempDir dir;
  auto file = dir.Path() / "preferences.json";
  for (const char* damaged : {"{\"LANGUAGE\": \"uk\"", "[1, 2]", "\x01\x02garbage", "{\"HUGE\": 99999999999}"}) {
    { std::ofstream(file) << damaged; }
    Preferences p(file);
    EXPECT_FALSE(p.HasKey("LANGUAGE")) << damaged;
    EXPECT_FALSE(p.HasKey("HUGE")) << damaged;
    p.SetInt("Sound", 1);
    EXPECT_EQ(Preferences(file).GetInt("Sound", 0), 1) << damaged;
  }
}

TEST(AtomicFile, ReplacesWholeFilesAndLeavesNoTemporaries) {
  TempDir dir;
  auto file = dir.Path() / "nested" / "game.dat";
  ASSERT_TRUE(cryptmoor::platform::WriteFileAtomically(file, "first"));
  ASSERT_TRUE(cryptmoor::platform::WriteFileAtomically(file, std::string(100000, 'x')));
  auto read = cryptmoor::platform::ReadWholeFile(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), 100000u);
  size_t entries = 0;
  for (auto& e : std::filesystem::directory_iterator(file.parent_path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
  EXPECT_FALSE(cryptmoor::platform::ReadWholeFile(file, 10).has_value());  // over the size bound
  std::string error;
  EXPECT_FALSE(cryptmoor::platform::WriteFileAtomically(dir.Path() / "nested" / "game.dat" / "child", "x", &error));
  EXPECT_FALSE(error.empty());
}
