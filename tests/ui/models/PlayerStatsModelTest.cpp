// The character sheet's rows: how each stat reads, in which colour, and the player block around them.
#include <gtest/gtest.h>

#include "../../core/game/GameFixture.h"
#include "English.h"
#include "characters/CharacterStatus.h"
#include "ui/models/PlayerStatsModel.h"

namespace cryptmoor::testing {
namespace {

// Checks the character sheet at two depths. The plain tests pass literal numbers to the static
// formatters StatText, UIRow::Stat and UIRow::Text, while the fixture tests build a whole
// PlayerStatsModel from the hero of a started run. The global localization is state they all
// share, so English is selected before strings are compared, and the one test that switches to
// Ukrainian switches back at its end.
struct FormatCase {
  StatType type;
  float value;
  // Matters to the MaxHealth cases only, as the current health before the slash; the other rows
  // leave it at 0.
  float health;
  std::string english;
  std::string ukrainian;
};

TEST(StatsRowFormats, EachStatReadsInItsOwnForm) {
  // Accuracy and evasion keep at most two decimals and drop trailing zeros (72.456 reads 72.46, 70
  // stays 70), while the critical multiplier keeps both decimals even for a whole 2. In the 112.5
  // case only the current health is rounded up; the maximum keeps its fraction.
  const FormatCase cases[] = {
      {StatType::MaxHealth, 110, 40.2f, "41 / 110", "41 / 110"},  // health rounded up
      {StatType::MaxHealth, 110, -3, "0 / 110", "0 / 110"},       // never below nothing
      {StatType::MaxHealth, 112.5f, 112.5f, "113 / 112.5", "113 / 112,5"},
      {StatType::Damage, 0, 0, "6 - 9", "6 - 9"},
      {StatType::Accuracy, 72.456f, 0, "72.46%", "72,46%"},
      {StatType::Accuracy, 70, 0, "70%", "70%"},
      {StatType::Evasion, 5.5f, 0, "5.5%", "5,5%"},
      {StatType::CritMultiplier, 1.5f, 0, "1.50", "1,50"},
      {StatType::CritMultiplier, 2, 0, "2.00", "2,00"},
      {StatType::CritChance, 12.9f, 0, "12%", "12%"},  // a whole number, cut
      {StatType::CritChance, 130, 0, "100%", "100%"},  // clamped to 0 … 100
      {StatType::CritChance, -5, 0, "0%", "0%"},
      {StatType::Defence, 3, 0, "3", "3"},
      {StatType::Defence, 2.5f, 0, "2.5", "2,5"},
  };
  platform::Localization ukrainian(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "lang");
  ukrainian.SetCurrentLanguage("uk");
  for (const FormatCase& c : cases) {
    // Each pass ends with Ukrainian texts in force, so English has to be set again here, or the
    // next case would read 112,5 where 112.5 is expected.
    UseShippedEnglish();
    // 6 and 9 are the damage range. Only the Damage row prints them, which is why its own value
    // can be 0.
    EXPECT_EQ(PlayerStatsModel::StatText(c.type, c.value, c.health, 6, 9), c.english)
        << static_cast<int>(c.type) << " " << c.value;
    platform::SetGlobalLocalization(ukrainian);
    EXPECT_EQ(PlayerStatsModel::StatText(c.type, c.value, c.health, 6, 9), c.ukrainian)
        << static_cast<int>(c.type) << " " << c.value;
  }
  // The last pass left Ukrainian as the global language, and that outlives this test.
  UseShippedEnglish();
}

TEST(StatsRowFormats, RowsTakeTheirColourFromTheBonusOrTheMessageType) {
  UseShippedEnglish();
  const UIRowColors colors;
  struct ColourCase {
    // The sign of the bonus picks the colour. The target of -20 in the last case only puts a star
    // before the title: the row stays positive because its bonus is 5.
    float bonus, target;
    Color color;
    std::string title;
  } stats[] = {{-10, 0, colors.negative, "Accuracy:"},
               {0, 0, colors.neutral, "Accuracy:"},
               {5, 0, colors.positive, "Accuracy:"},
               {5, -20, colors.positive, "* Accuracy:"}};
  for (const ColourCase& c : stats) {
    const UIRow row = UIRow::Stat("Accuracy", "70%", c.bonus, c.target);
    EXPECT_EQ(row.title, c.title);
    EXPECT_EQ(row.color, c.color) << c.bonus;
    EXPECT_EQ(row.value, "70%");
    EXPECT_TRUE(row.picture.empty());
  }
  // The last argument decides whether a colon follows the title; the message type decides the
  // colour.
  EXPECT_EQ(UIRow::Text("Level", "3", ConsoleMessageType::Regular, true).title, "Level:");
  EXPECT_EQ(UIRow::Text("Level", "3", ConsoleMessageType::Regular, false).title, "Level");
  EXPECT_EQ(UIRow::Text("a", "b", ConsoleMessageType::Positive, true).color, colors.positive);
  EXPECT_EQ(UIRow::Text("a", "b", ConsoleMessageType::Negative, true).color, colors.negative);
}

class PlayerStatsModelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseShippedEnglish();
    StartRun("Monk", 7);
  }
  // Keeps the order of the rows, so comparing whole lists also pins the order in which the sheet
  // shows them.
  static std::vector<std::string> Titles(const std::vector<UIRow>& rows) {
    std::vector<std::string> titles;
    for (const UIRow& row : rows) titles.push_back(row.title);
    return titles;
  }
};

TEST_F(PlayerStatsModelTest, TheSheetListsThePlayerBlockTheSevenStatsStatusesAndSkillLevels) {
  Player& hero = Hero();
  // Food is rounded up like current health: 49.2 must read 50.
  hero.SetHunger(49.2f);
  hero.AddStatus(StatusType::Bleeding, 3);
  hero.AddStatus(StatusType::BadVision);
  const PlayerStatsModel model = PlayerStatsModel::Of(hero, nullptr, game->Content());
  EXPECT_EQ(model.title, hero.LocalizedName());
  EXPECT_EQ(Titles(model.playerRows),
            (std::vector<std::string>{"Level:", "Experience:", "Food:", "Luck:", "Capacity:"}));
  EXPECT_EQ(model.playerRows[0].value, std::to_string(hero.Level()));
  // The figure after the slash is the threshold of the next level, hence Level() + 1.
  EXPECT_EQ(model.playerRows[1].value, "0 / " + std::to_string(hero.LevelExperience(hero.Level() + 1)));
  EXPECT_EQ(model.playerRows[2].value, "50 / 100");
  EXPECT_EQ(model.playerRows[3].value.back(), '%');
  EXPECT_EQ(Titles(model.statRows),
            (std::vector<std::string>{"Max health:", "Damage:", "Accuracy:", "Critical multiplier:",
                                      "Critical chance:", "Defence:", "Evasion:"}));
  // Bad vision costs accuracy: that row reads as bad news.
  EXPECT_EQ(model.statRows[2].color, UIRowColors{}.negative);
  ASSERT_TRUE(model.statusesShown);
  std::vector<std::string> statuses = Titles(model.statusRows);
  // Looked up by title rather than by position, so the order of the statuses is left open.
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Bleeding (3)"), statuses.end());
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Bad vision"), statuses.end()) << "permanent: no turns";
  // The model holds one entry per level of a skill, not one per skill: a skill at level 2 adds
  // two.
  size_t levels = 0;
  for (const LearnedSkill& skill : hero.GetSkills(false)) levels += static_cast<size_t>(skill.level);
  EXPECT_EQ(model.skills.size(), levels);
}

TEST_F(PlayerStatsModelTest, TheLastLevelHasNoNextAndAHeroWithoutStatusesHidesTheBlock) {
  Player& hero = Hero();
  for (CharacterStatus* status : hero.LevelStatuses()) hero.RemoveStatus(status->Type());
  // At the highest level there is no next threshold to print, so the experience row shows the
  // infinity sign alone.
  hero.SetLevel(hero.MaxLevel());
  const PlayerStatsModel model = PlayerStatsModel::Of(hero, nullptr, game->Content());
  EXPECT_EQ(model.playerRows[1].value, "∞");
  EXPECT_FALSE(model.statusesShown);
  EXPECT_TRUE(model.statusRows.empty());
}

}  // namespace
}  // namespace cryptmoor::testing
