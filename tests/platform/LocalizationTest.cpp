/*
 * Checks how the text tables are read, looked up and filled in, and how a language is derived from
 * the environment. A table is a JSON file named after its language, and the current language
 * decides which one Format reads, with no fallback to another.
 */
#include "TempDir.h"

#include "platform/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace cryptmoor::platform;

TEST(Localization, LooksUpFormatsAndMarksMissingTerms) {
  TempDir dir;
  std::ofstream(dir.Path() / "en.json") << R"({"PLAY": "Play", "GOLD": "{0} ₴ from {1}", "EMPTY": "",
                                             "ODD": "{x} {5} {0}{0}"})";
  std::ofstream(dir.Path() / "uk.json") << R"({"PLAY": "Грати"})";
  std::ofstream(dir.Path() / "broken.json") << R"({"PLAY": )";
  Localization loc(dir.Path());
  // broken.json cannot be parsed, so it is left out without spoiling the other two.
  EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"en", "uk"}));
  EXPECT_EQ(loc.CurrentLanguage(), "en");
  EXPECT_EQ(loc.Format("PLAY"), "Play");
  EXPECT_EQ(loc.Format("GOLD", {"12", "a chest"}), "12 ₴ from a chest");
  EXPECT_EQ(loc.Format("ODD", {"a"}), "{x} {5} aa");  // only placeholders with an argument are filled
  EXPECT_EQ(loc.Format("NOPE"), "%NOPE%");
  // An empty text is treated like a missing term and gets the same mark.
  EXPECT_EQ(loc.Format("EMPTY"), "%EMPTY%");
  EXPECT_FALSE(loc.TermExists("EMPTY"));
  EXPECT_TRUE(loc.TermExists("GOLD"));

  EXPECT_TRUE(loc.SetCurrentLanguage("uk"));
  EXPECT_EQ(loc.Format("PLAY"), "Грати");
  // Only the English table has GOLD, so the mark appears and the arguments go unused.
  EXPECT_EQ(loc.Format("GOLD", {"1", "2"}), "%GOLD%");
  EXPECT_TRUE(loc.TermExists("GOLD", "en"));
  EXPECT_FALSE(loc.SetCurrentLanguage("fr"));
  EXPECT_EQ(loc.CurrentLanguage(), "uk");
}

TEST(Localization, SystemLanguageFromTheEnvironmentInItsOrder) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang, *expected;
  };
  // The variables count in the order of the columns. From a list the first language is taken, a
  // region or encoding is cut off, and C or POSIX names no language: in the third case LC_ALL is
  // passed over and LC_MESSAGES decides.
  const Case cases[] = {
      {"uk:en", "de_DE.UTF-8", nullptr, "en_US.UTF-8", "uk"},
      {nullptr, "uk_UA.UTF-8", nullptr, "en_US.UTF-8", "uk"},
      {nullptr, "C", "uk_UA", "en_US.UTF-8", "uk"},
      {nullptr, nullptr, nullptr, "en_GB.UTF-8", "en"},
      {nullptr, "POSIX", nullptr, "C.UTF-8", ""},
      {nullptr, nullptr, nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    // A null has to unset the variable, or the value from the previous case, or from the user's
    // own session, would decide.
    auto set = [](const char* name, const char* value) {
      if (value)
        setenv(name, value, 1);
      else
        unsetenv(name);
    };
    set("LANGUAGE", c.language);
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.lang);
    EXPECT_EQ(SystemLanguage(), c.expected) << (c.lang ? c.lang : "-");
  }
}

TEST(Localization, ShippedTablesHaveTheTitleTerms) {
  Localization loc(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "lang");
  for (const char* language : {"en", "uk"}) {
    EXPECT_TRUE(loc.TermExists("PLAY", language)) << language;
  }
}
