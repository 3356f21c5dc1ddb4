/*
 * Composes the lines of text shown to the player from localized terms, numbers and punctuation.
 * Terms come from texts, and decimal numbers pass through the platform formatters with the
 * separator of the current table. The small builders feed the larger ones: Price serves both
 * buttons and loot lines, and Percent the difficulty text.
 */
#include "core/GameText.h"

#include "core/Settings.h"
#include "core/TermKeys.h"
#include "core/TextLower.h"
#include "platform/NumberFormat.h"

namespace cryptmoor {

std::string GameText::Lower(const std::string& key) const {
  // Lowering follows the formatting, so the whole finished text is lowered, not just the key.
  return ToLowerText(texts.Format(key));
}

std::string GameText::DecimalSeparator() const {
  // Punctuation, not words: a table without it still writes readable numbers.
  return texts.TermExists("DECIMAL_SEPARATOR") ? texts.GetTerm("DECIMAL_SEPARATOR") : std::string(".");
}

std::string GameText::Price(int64_t amount) const {
  // The no-break space keeps the amount and the currency word on the same line.
  return std::to_string(amount) + std::string(NO_BREAK_SPACE) + texts.Format("GOLD");
}

std::string GameText::PriceButton(const std::string& actionKey, int64_t amount) const {
  return texts.Format(actionKey) + " " + Price(amount);
}

std::string GameText::Decimal(float value, std::string_view pattern) const {
  return platform::FormatNumber(value, pattern, DecimalSeparator());
}

std::string GameText::Shortest(float value) const {
  return platform::FormatShortest(value, DecimalSeparator());
}

std::string GameText::Percent(float value) const {
  return platform::FormatGeneral7(value, DecimalSeparator()) + "%";
}

std::string GameText::DifficultyDescription(Difficulty difficulty) const {
  const std::string key = TermKeys::DifficultyDescription(difficulty);
  // Only the Casual text is given values to fill in.
  if (difficulty != Difficulty::Casual) return texts.Format(key);
  // In single precision, as the rules compute it: (1 − 0.8) × 100 reads "20".
  const float healthTaken = (1.0f - Settings::CASUAL_DIFFICULTY_ENEMY_HP_REDUCTION) * 100.0f;
  // The order matters to the term: first the food reduction, then the health reduction. Percent
  // already appends the sign.
  return texts.Format(key, {Percent(Settings::FOOD_REDUCTION_ON_CASUAL_DIFFUCULTY), Percent(healthTaken)});
}

std::string GameText::RoomCardButton(const std::string& cardTitleKey) const {
  return texts.Format("REVEAL") + " " + Lower(cardTitleKey);
}

std::string GameText::LootLine(bool hasCards, int32_t gold) const {
  std::string text = texts.Format("MESSAGE_FOUND");
  if (hasCards) text += " " + Lower("CARDS");
  // Gold follows a comma after cards and a plain blank otherwise. An amount of 0 or less is left
  // out, so with no cards either only the opening term remains.
  if (gold > 0) text += std::string(hasCards ? ", " : " ") + "<b>" + Price(gold) + "</b>";
  return text;
}

std::string GameText::LevelUpLine(int32_t level, StatType stat, int32_t amount) const {
  // Only a positive amount needs a sign added: 5 starts with "+5", while -2 brings its own minus
  // and 0 stays bare.
  std::string gain = (amount > 0 ? "+" : "") + std::to_string(amount) + " " + Lower(TermKeys::StatName(stat));
  return texts.Format("MESSAGE_LEVEL_UP", {std::to_string(level), gain});
}

std::string GameText::LevelBonusButton(const std::string& modifierText) const {
  return ToLowerText(modifierText);
}

std::string GameText::CapacityCaption(int32_t capacity) const {
  return texts.Format("CAPACITY") + ": " + std::to_string(capacity);
}

std::string GameText::CapacityLine(int32_t count, int32_t capacity) const {
  return texts.Format("CAPACITY") + ": " + std::to_string(count) + " / " + std::to_string(capacity);
}

std::string GameText::QuotedNote(const std::string& note) const {
  // Plain double quotes stand in when the table has no quoting term of its own.
  if (!texts.TermExists("QUOTED_NOTE")) return "\"" + note + "\"";
  return texts.Format("QUOTED_NOTE", {note});
}

std::string GameText::NoteDialog(int32_t number) const {
  // The note's own text is looked up first, then quoted, and placed on a new line below the
  // heading.
  return texts.Format("MESSAGE_FOUND_NOTE") + ":\n" + QuotedNote(texts.Format(TermKeys::NoteKey(number)));
}

}  // namespace cryptmoor
