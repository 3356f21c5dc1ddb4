#pragma once
// Texts the code puts together from terms and numbers. Each rule of assembly lives here once, so the game
// code and the screens write a price, a loot line or a level-up the same way, and a translator can make it
// read right by changing terms alone: the money sign ("GOLD"), the decimal separator ("DECIMAL_SEPARATOR"),
// the quotation marks around a note ("QUOTED_NOTE") and the words themselves are language data, never code
// constants.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "platform/Localization.h"

namespace cryptmoor {

class GameText {
 public:
  // Keeps the money sign on the number's line: a wrapped line never starts with "₴".
  static constexpr std::string_view NO_BREAK_SPACE = "\u00a0";

  explicit GameText(const platform::Localization& texts = platform::GlobalLocalization()) : texts(texts) {}

  // A term in lower case, for use inside a sentence ("You found cards").
  std::string Lower(const std::string& key) const;
  std::string DecimalSeparator() const;  // "." when the language does not say

  // Money: "25 ₴", and an action with its price, "Buy 25 ₴".
  std::string Price(int64_t amount) const;
  std::string PriceButton(const std::string& actionKey, int64_t amount) const;
  // Numbers with decimals, in the language's form: Decimal(1.5f, "0.00") is "1,50" in Ukrainian.
  std::string Decimal(float value, std::string_view pattern) const;
  std::string Shortest(float value) const;

  // A figure of the rules as the player reads it, "20%": the seven-digit float form and a percent sign.
  std::string Percent(float value) const;
  // The description of a difficulty; Casual's names how much slower hunger grows and how much health the
  // monsters lose, from the rules themselves.
  std::string DifficultyDescription(Difficulty difficulty) const;

  // The room-card confirmation button: "REVEAL", a space and the card's title in lower case.
  std::string RoomCardButton(const std::string& cardTitleKey) const;
  // What a looted container gave: "You found cards, <b>12 ₴</b>".
  std::string LootLine(bool hasCards, int32_t gold) const;
  // The level-up dialog's text; the hero gained `amount` of `stat`.
  std::string LevelUpLine(int32_t level, StatType stat, int32_t amount) const;
  // The label of a level-up bonus button from the bonus's long text form.
  std::string LevelBonusButton(const std::string& modifierText) const;
  // The backpack's caption and the items line: the label first, so no number has to agree with a noun.
  std::string CapacityCaption(int32_t capacity) const;              // "Capacity: 5"
  std::string CapacityLine(int32_t count, int32_t capacity) const;  // "Capacity: 3 / 5"
  // A note in the language's quotation marks. The term carries the punctuation after them too: Ukrainian
  // puts a sentence's full stop after the closing «», so its notes are written without one.
  std::string QuotedNote(const std::string& note) const;
  // The note dialog's whole text for note `number`.
  std::string NoteDialog(int32_t number) const;

 private:
  const platform::Localization& texts;
};

}  // namespace cryptmoor
