/*
 * Checks the names and small value types that content and code share: enum names and numbers, term
 * keys built from them, ordered string-to-float lists, sprite overrides and colors. Renaming an
 * enum value changes the keys derived from it, so these tests also guard the link to the language
 * tables.
 */
#include <gtest/gtest.h>

#include "core/Color.h"
#include "core/EnumNames.h"
#include "core/StrFloatDictionary.h"
#include "core/StringSprites.h"
#include "core/TermKeys.h"

namespace cryptmoor {
namespace {

TEST(EnumNamesTest, NamesRoundTripAndKeepTheirNumbers) {
  EXPECT_EQ(EnumName(ScreenType::NewGame), "NewGame");
  EXPECT_EQ(static_cast<int>(ScreenType::NewGame), 9);
  // The numbering has a gap, and a number without an entry gives an empty name.
  EXPECT_EQ(EnumName(static_cast<ScreenType>(8)), "");  // 8 belongs to no screen
  EXPECT_EQ(EnumUpperName(RoomType::Corridor), "CORRIDOR");
  EXPECT_EQ(ParseEnum<StatType>("CritMultiplier"), StatType::CritMultiplier);
  // Parsing is case-sensitive and answers nullopt instead of guessing.
  EXPECT_EQ(ParseEnum<StatType>("critmultiplier"), std::nullopt);
  // Twenty entries ending in 19 fit a numbering from 0, so adding a skill at the end changes both
  // numbers.
  EXPECT_EQ(EnumEntries<SkillType>().size(), 20u);
  EXPECT_EQ(static_cast<int>(EnumEntries<SkillType>().back().value), 19);
  for (const auto& entry : EnumEntries<ConsumableType>()) {
    EXPECT_EQ(ParseEnum<ConsumableType>(entry.name), entry.value);
  }
}

TEST(TermKeysTest, BuiltFromValueNames) {
  struct Case {
    std::string key;
    std::string expected;
  };
  // Term keys use the upper-case name, whereas the statistic keys in the last two rows keep the
  // name as it is spelled.
  const Case cases[] = {
      {TermKeys::RoomTypeName(RoomType::Treasury), "TREASURY"},
      {TermKeys::RoomTypeDescription(RoomType::Cave), "ROOM_DESCRIPTION_CAVE"},
      {TermKeys::StatName(StatType::Damage), "DAMAGE"},
      {TermKeys::StatName(StatType::Damage, true), "DAMAGE_SHORT"},
      {TermKeys::EquipmentLabel(EquipmentType::Utility), "CARD_LABEL_UTILITY"},
      {TermKeys::DifficultyLabel(Difficulty::Casual), "CASUAL_DIFFICULTY"},
      {TermKeys::DifficultyDescription(Difficulty::Regular), "REGULAR_DIFFICULTY_DESCRIPTION"},
      {TermKeys::TutorialSlideNumberKey(ScreenType::GameLevel), "TUTORIAL_SLIDE_NUMBER_GAMELEVEL"},
      {TermKeys::StatisticKey(CardType::Equipment), "Equipment"},
      {TermKeys::StatisticKey(EquipmentType::Weapon), "Weapon"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST(StrFloatDictionaryTest, KeepsInsertionOrderAndMergesByKey) {
  StrFloatDictionary a;
  a.AddToKey("bandage", 1.0f);
  a.AddToKey("torch", 2.0f);
  a.AddToKey("bandage", 0.5f);
  // SetValue does not create keys; AddToKey does, and it adds to the value when the key exists:
  // 1.0 + 0.5 = 1.5 for bandage.
  a.SetValue("missing", 9.0f);  // ignored
  EXPECT_FALSE(a.KeyExists("missing"));
  EXPECT_EQ(a.GetValue("missing"), 0.0f);
  EXPECT_EQ(a.values, (std::vector<StrFloat>{{"bandage", 1.5f}, {"torch", 2.0f}}));

  StrFloatDictionary b;
  b.AddToKey("map", 4.0f);
  b.AddToKey("torch", 1.0f);
  // The sum keeps the order of the left operand and appends new keys from the right: torch becomes
  // 2 + 1 = 3 and map comes last.
  const StrFloatDictionary sum = a + b;
  EXPECT_EQ(sum.values, (std::vector<StrFloat>{{"bandage", 1.5f}, {"torch", 3.0f}, {"map", 4.0f}}));
  const StrFloatDictionary half = sum / 2.0f;
  EXPECT_EQ(half.values, (std::vector<StrFloat>{{"bandage", 0.75f}, {"torch", 1.5f}, {"map", 2.0f}}));
  EXPECT_EQ(a.values.size(), 2u);  // operands are untouched
}

TEST(StringSpritesTest, OverrideByIdElseDefault) {
  StringSprites sprites;
  sprites.defaultValue = {"sword"};
  sprites.overrideProperties = {{"catgirl", {"sword_small", "sword_small_2"}}};
  EXPECT_EQ(sprites.GetSprites("catgirl").size(), 2u);
  EXPECT_EQ(sprites.GetSprites("monk"), std::vector<std::string>{"sword"});
  EXPECT_EQ(sprites.GetSprite("catgirl", 1), "sword_small_2");
  // The monk has no override and falls back to the single default sprite, so index 1 is out of
  // range and gives nullopt, as a negative index does.
  EXPECT_EQ(sprites.GetSprite("monk", 1), std::nullopt);
  EXPECT_EQ(sprites.GetSprite("monk", -1), std::nullopt);
}

TEST(ColorTest, ParsesHexForms) {
  // Six digits imply full opacity, 255; eight digits carry the alpha last, where hex 80 is 128.
  // The leading # is required.
  EXPECT_EQ(Color::Parse("#ff8000"), (Color{255, 128, 0, 255}));
  EXPECT_EQ(Color::Parse("#ff800080"), (Color{255, 128, 0, 128}));
  EXPECT_EQ(Color::Parse("ff8000"), std::nullopt);
  EXPECT_EQ(Color::Parse("#ff80zz"), std::nullopt);
  // Full opacity is left out of the text, so the short form comes back.
  EXPECT_EQ((Color{255, 128, 0, 255}.ToString()), "#ff8000");
}

}  // namespace
}  // namespace cryptmoor
