/*
 * Checks that preferences and whole-file writes reach the disk and survive reopening, damage and
 * replacement. Each test builds its paths inside its own TempDir, so nothing carries over between
 * tests. The preference tests judge a store by its answers and by the files left in the folder,
 * while the AtomicFile test calls the read and write functions directly.
 */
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
    // The inner scope destroys p before again opens the path, so the values below can only have
    // come from the file.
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
  // The temporary store opens the file while again is still alive, so the deletion must reach the
  // disk without waiting for a destructor.
  EXPECT_FALSE(Preferences(file).HasKey("HERO_INDEX"));
}

// A damaged file is never overwritten: it stays, byte for byte, under a new name beside the new one.
TEST(Preferences, DamagedFileIsKeptAsideAndTheStoreStartsFromWhatCouldBeRead) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* language;  // read back; empty when nothing could be
  };
  // The length 11 in the binary case keeps the final zero byte, which converting a plain literal
  // would cut off. The oversized text is well-formed but holds 5 MiB of padding and yields
  // nothing, while the last two cases still yield LANGUAGE.
  const Case cases[] = {
      {"truncated", "{\"LANGUAGE\": \"uk\"", ""},
      {"not an object", "[1, 2]", ""},
      {"binary", std::string("\x01\x02garbage\xff\0", 11), ""},
      {"empty", "", ""},
      {"oversized", "{\"LANGUAGE\": \"uk\", \"PAD\": \"" + std::string(5u << 20, ' ') + "\"}", ""},
      {"a value too large", "{\"LANGUAGE\": \"uk\", \"HUGE\": 99999999999}", "uk"},
      {"a value of another kind", "{\"LANGUAGE\": \"uk\", \"Sound\": true}", "uk"},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto file = dir.Path() / "preferences.json";
    { std::ofstream(file, std::ios::binary) << k.bytes; }
    Preferences p(file);
    EXPECT_EQ(p.GetString("LANGUAGE", ""), k.language) << k.what;
    EXPECT_FALSE(p.HasKey("HUGE")) << k.what;
    p.SetInt("Music", 1);  // a change writes the file, as quitting does

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      if (entry.path().filename().string().rfind("preferences.json.damaged-", 0) == 0) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u) << k.what;
    // The 8 MiB bound leaves room for the largest case, a little over 5 MiB.
    EXPECT_EQ(cryptmoor::platform::ReadWholeFile(aside[0], 8u << 20), k.bytes) << k.what << ": kept byte for byte";
    Preferences again(file);
    EXPECT_EQ(again.GetInt("Music", 0), 1) << k.what;
    EXPECT_EQ(again.GetString("LANGUAGE", ""), k.language) << k.what;
  }
}

TEST(Preferences, StaleTemporaryFilesOfItsOwnAreRemovedOnOpening) {
  TempDir dir;
  auto file = dir.Path() / "preferences.json";
  const auto stale = dir.Path() / "preferences.json.tmp-Ab12Cd";
  const auto young = dir.Path() / "preferences.json.tmp-Ef34Gh";
  const auto foreign = dir.Path() / "other.json.tmp-Ij56Kl";
  for (const auto& path : {stale, young, foreign}) std::ofstream(path) << "{";
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  // Of the three, stale alone has both the store's own prefix and an old time: young fails on age,
  // foreign on name. The times are set after the streams close, since writing would renew them.
  std::filesystem::last_write_time(stale, old);
  std::filesystem::last_write_time(foreign, old);
  Preferences p(file);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(young)) << "may be another running game's write";
  EXPECT_TRUE(std::filesystem::exists(foreign));
}

TEST(AtomicFile, ReplacesWholeFilesAndLeavesNoTemporaries) {
  TempDir dir;
  auto file = dir.Path() / "nested" / "game.dat";
  // The folder nested does not exist yet, so the first write has to create it.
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
  // Here game.dat is a file and cannot serve as the folder of child, so the write must fail and
  // give a message.
  EXPECT_FALSE(cryptmoor::platform::WriteFileAtomically(dir.Path() / "nested" / "game.dat" / "child", "x", &error));
  EXPECT_FALSE(error.empty());
}
