/*
 * Runs GameText against the shipped language files and compares whole assembled strings, then
 * against a tiny table that lacks punctuation terms. The table rows hold functions rather than
 * finished strings, so one row can be built once per language. ToLowerText is checked on its own
 * at the end, since the assembled lines put upper-case terms in mid-sentence.
 */
#include "core/GameText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/TextLower.h"

namespace cryptmoor {
namespace {

// Every string the code assembles, in both shipped languages, exactly as a player reads it.
TEST(GameTextTest, AssembledStringsReadRightInBothLanguages) {
  // These are the real content files, so rewording a term there also means updating the expected
  // strings below.
  platform::Localization shipped(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "lang");
  struct Case {
    const char* what;
    std::function<std::string(const GameText&)> build;
    const char* en;
    const char* uk;
  };
  const Case cases[] = {
      {"room-card button", [](const GameText& t) { return t.RoomCardButton("TREASURY"); }, "Reveal treasury",
       "Відкрити: скарбниця"},
      {"room-card button", [](const GameText& t) { return t.RoomCardButton("PRISON"); }, "Reveal prison",
       "Відкрити: в'язниця"},
      {"loot line", [](const GameText& t) { return t.LootLine(true, 12); }, "You found cards, <b>12\u00a0₴</b>",
       "Ви знайшли карти, <b>12\u00a0₴</b>"},
      {"loot line, gold only", [](const GameText& t) { return t.LootLine(false, 7); }, "You found <b>7\u00a0₴</b>",
       "Ви знайшли <b>7\u00a0₴</b>"},
      {"loot line, cards only", [](const GameText& t) { return t.LootLine(true, 0); }, "You found cards",
       "Ви знайшли карти"},
      {"level-up line, odd level", [](const GameText& t) { return t.LevelUpLine(3, StatType::Damage, 1); },
       "Level 3! You gain +1 damage. Choose a bonus:", "Рівень 3! Отримано: +1 шкода. Оберіть бонус:"},
      {"level-up line, even level", [](const GameText& t) { return t.LevelUpLine(2, StatType::MaxHealth, 5); },
       "Level 2! You gain +5 max health. Choose a bonus:", "Рівень 2! Отримано: +5 макс. здоров'я. Оберіть бонус:"},
      {"capacity line", [](const GameText& t) { return t.CapacityLine(3, 5); }, "Capacity: 3 / 5",
       "Місткість: 3 / 5"},
      {"backpack caption", [](const GameText& t) { return t.CapacityCaption(5); }, "Capacity: 5", "Місткість: 5"},
      {"note", [](const GameText& t) { return t.NoteDialog(1); },
       "You found a note. It reads:\n\u201cDo not trust the shopkeeper.\u201d",
       "Ви знайшли записку. У ній написано:\n«Не вір крамареві»."},
      {"price", [](const GameText& t) { return t.Price(25); }, "25\u00a0₴", "25\u00a0₴"},
      {"price button", [](const GameText& t) { return t.PriceButton("INVENTORY_SELL_CARD", 140); }, "Sell 140\u00a0₴",
       "Продати 140\u00a0₴"},
      {"decimal stat", [](const GameText& t) { return t.Decimal(1.5f, "0.00"); }, "1.50", "1,50"},
      {"decimal stat", [](const GameText& t) { return t.Decimal(-5.55f, "0.#"); }, "-5.6", "-5,6"},
      {"whole stat", [](const GameText& t) { return t.Decimal(12.0f, "0.##"); }, "12", "12"},
      {"shortest float", [](const GameText& t) { return t.Shortest(2.5f); }, "2.5", "2,5"},
      {"casual difficulty", [](const GameText& t) { return t.DifficultyDescription(Difficulty::Casual); },
       "You get hungry 25% more slowly, and monsters have 20% less health.",
       "Ви голоднієте на 25% повільніше, а чудовиська мають на 20% менше здоров'я."},
      {"a percent with decimals", [](const GameText& t) { return t.Percent(12.5f); }, "12.5%", "12,5%"},
      {"level bonus button", [](const GameText& t) { return t.LevelBonusButton("+3% Шанс критичного удару"); },
       "+3% шанс критичного удару", "+3% шанс критичного удару"},
  };
  for (const char* language : {"en", "uk"}) {
    // Switching the language on a copy leaves the loaded tables as they were for the next pass.
    platform::Localization texts = shipped;
    ASSERT_TRUE(texts.SetCurrentLanguage(language));
    const GameText text(texts);
    for (const Case& c : cases) {
      // Wrapping language in std::string compares the characters; == on two const char pointers
      // would compare addresses.
      EXPECT_EQ(c.build(text), std::string(language) == "en" ? c.en : c.uk) << language << ": " << c.what;
    }
  }
}

// Punctuation that a table lacks falls back to plain forms instead of showing a key inside a number.
TEST(GameTextTest, MissingPunctuationTermsFallBackToPlainForms) {
  platform::Localization texts;
  // Only the currency sign and the note texts are defined, so the decimal separator and the
  // quotation marks have to come from the fallback.
  texts.AddLanguage("xx", {{"GOLD", "$"}, {"MESSAGE_FOUND_NOTE", "Note"}, {"MESSAGE_NOTE_1", "hi"}});
  const GameText text(texts);
  EXPECT_EQ(text.Decimal(1.25f, "0.00"), "1.25");
  // The fallback puts a colon and a line break after the heading and plain double quotes around
  // the note.
  EXPECT_EQ(text.NoteDialog(1), "Note:\n\"hi\"");
  EXPECT_EQ(text.Price(3), "3\u00a0$");
}

// Cyrillic capitals do not share one offset to their small letters in Unicode: the main alphabet
// is 32 apart, Є, І and Ї are 80 apart, and Ґ is 1 apart. That is why the Ukrainian letters have a
// row of their own. Tags, digits and the currency sign pass through unchanged.
TEST(TextLowerTest, LowersLatinAndCyrillicAndKeepsEverythingElse) {
  struct Case {
    const char* text;
    const char* lower;
  };
  const Case cases[] = {{"Cards", "cards"},
                        {"Карти", "карти"},
                        {"ЗОЛОТО", "золото"},
                        {"ҐЄІЇ", "ґєії"},
                        {"<b>10 ₴</b>", "<b>10 ₴</b>"},
                        {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(ToLowerText(c.text), c.lower) << c.text;
}

}  // namespace
}  // namespace cryptmoor
