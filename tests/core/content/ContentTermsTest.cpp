#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "core/TermKeys.h"
#include "core/content/ContentLoader.h"
#include "core/content/ContentTerms.h"
#include "platform/Localization.h"

namespace cryptmoor {
namespace {

std::string Describe(const std::vector<ContentTerms::Problem>& problems) {
  std::string text;
  for (const auto& p : problems)
    text += p.language + ": " + p.key + (p.message.empty() ? "" : ": " + p.message) + "\n";
  return text;
}

class ContentTermsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    result = ContentLoader::Load(CRYPTMOOR_CONTENT_DIR);
    ASSERT_TRUE(result.Ok()) << result.errors.ToString();
  }
  ContentLoadResult result;
};

// Every text the code and the content's records ask for exists in every shipped language, with the same
// placeholders.
TEST_F(ContentTermsTest, ShippedLanguagesAreComplete) {
  const platform::Localization languages(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "lang");
  ASSERT_EQ(languages.Languages(), (std::vector<std::string>{"en", "uk"}));
  const auto problems = ContentTerms::Check(*result.content, languages);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST_F(ContentTermsTest, KeysComeFromEveryKindOfContent) {
  platform::Localization languages;
  languages.AddLanguage("en", {{"MESSAGE_NOTE_1", "a"}, {"MESSAGE_NOTE_2", "b"}, {"MESSAGE_NOTE_4", "gap"}});
  languages.AddLanguage("uk", {{"SKILL_DESCRIPTION_MINE_LEVEL2", "written in one language only"}});
  const auto keys = ContentTerms::AllKeys(*result.content, languages);
  auto has = [&keys](const std::string& key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
  for (const char* key : {"CONSOLE_MESSAGE_FLOOR_UP", "ROOM_DESCRIPTION_UNKNOWN", "CARD_LABEL_UTILITY",
                          "EXTREME_DIFFICULTY_DESCRIPTION", "CAPACITY_SHORT", "SHOP", "CARD_DESCRIPTION_SHOP",
                          "CARD_TITLE_HEALINGPOISON", "STATUS_NAME_HANGOVER", "SKILL_DESCRIPTION_MINE_LEVEL2",
                          "CONSOLE_MESSAGE_FAIL_ROAR", "GOTH", "DESCRIPTION_GOTH", "ACHIEVEMENT_MEGACRIT",
                          "ACHIEVEMENT_DESCR_HELLOWORLD", "SETTINGS_CAMERAFOLLOWSPLAYER", "MESSAGE_NOTE_2"}) {
    EXPECT_TRUE(has(key)) << key;
  }
  // Notes are asked for up to the first gap, and room cards are titled by their room type only.
  EXPECT_FALSE(has("MESSAGE_NOTE_3"));
  EXPECT_FALSE(has("MESSAGE_NOTE_4"));
  EXPECT_FALSE(has("CARD_TITLE_SHOP"));
  EXPECT_FALSE(has("SKILL_DESCRIPTION_MINE_LEVEL1"));
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "a key is listed twice";
}

// Each fault class the check knows, once in each language: a missing or empty term, a {n} the code fills in
// but the text never shows (the casual difficulty's percentages, a skill's battle line), a {n} the code never
// fills, a breaking space before the money sign, typewriter quotes.
TEST_F(ContentTermsTest, ReportsMissingTermsAndFaultyTextsPerLanguage) {
  const platform::Localization shipped(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "lang");
  std::unordered_map<std::string, std::string> en, uk;
  platform::Localization current = shipped;
  for (const auto& key : ContentTerms::AllKeys(*result.content, shipped)) {
    current.SetCurrentLanguage("en");
    en[key] = current.GetTerm(key);
    current.SetCurrentLanguage("uk");
    uk[key] = current.GetTerm(key);
  }
  en["MESSAGE_NOTE_9"] = "beyond the run: never asked for";
  en["CASUAL_DIFFICULTY_DESCRIPTION"] = "Weaker monsters, slower hunger.";
  en["CONSOLE_MESSAGE_FAIL_ROAR"] = "{1} is not impressed.";
  en["TITLE_MODAL_DIALOG"] = "Hold {0}";
  uk.erase("CARD_TITLE_TORCH");
  uk["SKILL_NAME_ROAR"] = "";                                    // empty counts as missing
  uk["CONSOLE_MESSAGE_FLOOR_UP"] = "Поверх";                     // dropped its {0}
  uk["CONSOLE_MESSAGE_DEFEATED_ENEMY"] += " {3}";                // invented one
  uk["CONSOLE_MESSAGE_SUCCESS_RETREAT"] = "{0} тікає від {1}.";  // retreat names only who retreats
  uk["CONSOLE_MESSAGE_FOUND_GOLD"] = "Ви знайшли {0} ₴.";
  uk["MESSAGE_NOTE_1"] = "\"Не вір крамареві\"";
  platform::Localization languages;
  languages.AddLanguage("en", en);
  languages.AddLanguage("uk", uk);
  const auto problems = ContentTerms::Check(*result.content, languages);
  std::set<std::string> lines;
  for (const auto& p : problems)
    lines.insert(p.language + ": " + p.key + (p.message.empty() ? "" : ": " + p.message));
  EXPECT_EQ(lines,
            (std::set<std::string>{
                "en: CASUAL_DIFFICULTY_DESCRIPTION: never shows {0}, which the code fills in",
                "en: CASUAL_DIFFICULTY_DESCRIPTION: never shows {1}, which the code fills in",
                "en: CONSOLE_MESSAGE_FAIL_ROAR: never shows {0}, which the code fills in",
                "en: TITLE_MODAL_DIALOG: shows {0}, but the code fills in nothing",
                "uk: CARD_TITLE_TORCH",
                "uk: SKILL_NAME_ROAR",
                "uk: CONSOLE_MESSAGE_FLOOR_UP: never shows {0}, which the code fills in",
                "uk: CONSOLE_MESSAGE_DEFEATED_ENEMY: shows {3}, but the code fills in {0} to {2} only",
                "uk: CONSOLE_MESSAGE_SUCCESS_RETREAT: shows {1}, but the code fills in {0} only",
                "uk: CONSOLE_MESSAGE_FOUND_GOLD: puts a breaking space before ₴; write a no-break space (\\u00a0)",
                "uk: MESSAGE_NOTE_1: uses typewriter quotes; write the language's own",
            }))
      << Describe(problems);
  EXPECT_EQ(problems.size(), lines.size()) << "a fault is reported twice:\n" << Describe(problems);
}

// Every upper-case string in the sources is a registered term, a prefix the code completes, or listed as
// not a term. A term used in code but missing from the registry would never be checked in any language.
TEST(TermRegistryTest, EveryTermLiteralInTheSourcesIsRegistered) {
  const std::filesystem::path sources = "src";
  ASSERT_TRUE(std::filesystem::is_directory(sources)) << "run from the project root";
  // Two-letter strings (roman numerals, channel names) are too ambiguous to scan; "NO" is registered by hand.
  const std::regex literal(R"re("([A-Z][A-Z0-9_]{2,})")re");
  std::string unregistered;
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it) {
        const std::string text = (*it)[1].str();
        if (!TermKeys::IsRegistered(text)) {
          unregistered += entry.path().string() + ":" + std::to_string(number) + ": \"" + text + "\"\n";
        }
      }
    }
  }
  EXPECT_GT(files, 100u);
  EXPECT_TRUE(unregistered.empty()) << "add these to TermKeys (CodeTerms, TermPrefixes or NotTerms):\n"
                                    << unregistered;
}

TEST(TermRegistryTest, RegistryTellsTermsFromOtherStrings) {
  for (const char* text : {"CONSOLE_MESSAGE_FLOOR_UP", "NO", "CARD_TITLE_", "ROOM_DESCRIPTION_CAVE", "LEGS", "HOME",
                           "CRYPTMOOR_CONTENT_DIR", "TUTORIAL_SLIDE_NUMBER_BATTLE"}) {
    EXPECT_TRUE(TermKeys::IsRegistered(text)) << text;
  }
  // A prefix registers itself, not every key that starts with it.
  for (const char* text : {"CARD_TITLE_AXE", "CONSOLE_MESSAGE_SUCCESS_ATTACK", "CONSOLE_MESSAGE_FLOOR_SIDEWAYS"}) {
    EXPECT_FALSE(TermKeys::IsRegistered(text)) << text;
  }
}

}  // namespace
}  // namespace cryptmoor
