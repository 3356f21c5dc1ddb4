/*
 * Turns a character status, a passive skill or ready-made strings into rows the popups can draw.
 * Each factory starts from a default row and sets just the fields its kind needs, so the rest keep
 * the header's defaults, such as an empty value or font size 0. Colours come from the caller's
 * palette, and nothing is kept between calls.
 */
#include "ui/models/UIRow.h"

#include "characters/CharacterStatus.h"
#include "characters/SkillInfo.h"
#include "core/Utility.h"

namespace cryptmoor {

UIRow UIRow::Status(const CharacterStatus& status, const UIRowColors& colors) {
  UIRow row;
  row.enabled = !status.IsDecayed();
  row.picture = status.Info().pic;
  row.pictureColor = status.Info().picColor;
  row.title = Utility::LocalizedText(status.Info().NameLanguageKey());
  if (!status.Info().isPermanent) row.title += " (" + std::to_string(status.currentDuration) + ")";
  row.color = colors.neutral;
  return row;
}

UIRow UIRow::PassiveSkill(const SkillInfo& skill, const UIRowColors& colors) {
  UIRow row;
  row.picture = skill.pic;
  row.pictureColor = skill.picColor;
  row.title = Utility::LocalizedText(skill.NameLanguageKey());
  row.color = colors.neutral;
  return row;
}

UIRow UIRow::Text(const std::string& titleText, const std::string& valueText, ConsoleMessageType type,
                  bool addSemicolon, const UIRowColors& colors) {
  UIRow row;
  row.title = addSemicolon ? titleText + ":" : titleText;
  row.value = valueText;
  // Message types other than Positive and Negative fall through to neutral.
  row.color = type == ConsoleMessageType::Positive   ? colors.positive
              : type == ConsoleMessageType::Negative ? colors.negative
                                                     : colors.neutral;
  return row;
}

UIRow UIRow::Stat(const std::string& titleString, const std::string& valueString, float bonusStatsValue,
                  float targetBonusValue, const UIRowColors& colors) {
  UIRow row;
  // A negative targeting bonus earns the star too, and the star has no say in the colour.
  row.title = (targetBonusValue != 0.0f ? "* " : "") + titleString + ":";
  row.value = valueString;
  row.color = bonusStatsValue < 0.0f ? colors.negative : bonusStatsValue > 0.0f ? colors.positive : colors.neutral;
  return row;
}

}  // namespace cryptmoor
