#pragma once
// Term keys and statistic keys built from enumeration value names. Content and language files are keyed by
// exactly these strings, so every builder lives here rather than at its call sites.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"

namespace cryptmoor {

class TermKeys {
 public:
  static std::string RoomTypeName(RoomType type);                      // "CORRIDOR"
  static std::string RoomTypeDescription(RoomType type);               // "ROOM_DESCRIPTION_CORRIDOR"
  static std::string StatName(StatType type, bool shortName = false);  // "DAMAGE" / "DAMAGE_SHORT"
  static std::string EquipmentLabel(EquipmentType type);               // "CARD_LABEL_WEAPON"
  static std::string DifficultyLabel(Difficulty difficulty);           // "CASUAL_DIFFICULTY"
  static std::string DifficultyDescription(Difficulty difficulty);     // "CASUAL_DIFFICULTY_DESCRIPTION"
  // Preference key (not a term) of a screen's tutorial progress: "TUTORIAL_SLIDE_NUMBER_GAMELEVEL".
  static std::string TutorialSlideNumberKey(ScreenType screen);
  // Statistic keys (not terms): the declared names themselves, "Equipment", "Weapon".
  static std::string StatisticKey(CardType type);
  static std::string StatisticKey(EquipmentType type);
  static std::string ToUpper(std::string text);

  // Captions and texts whose keys come from content ids.
  static std::string SettingCaption(const std::string& key);              // SETTINGS_<KEY>
  static std::string AchievementTitle(const std::string& localId);        // ACHIEVEMENT_<ID>
  static std::string AchievementDescription(const std::string& localId);  // ACHIEVEMENT_DESCR_<ID>
  static std::string NoteKey(int number);                                 // MESSAGE_NOTE_<n>, from 1
  // A room item's name and what it does, by its template's name (the map's tooltips).
  static std::string ItemName(const std::string& templateName);         // ITEM_NAME_<NAME>
  static std::string ItemDescription(const std::string& templateName);  // ITEM_DESCRIPTION_<NAME>

  // The registry of terms the code asks for. `CodeTerms` holds every fixed key and every key built from an
  // enumeration; keys completed from content ids start with one of `TermPrefixes` and are listed by the
  // content's own term list. `NotTerms` names the upper-case strings in the code that are something else
  // (preference keys, environment variables, SQL), so a scan of the sources can tell them from a term that
  // was never registered.
  static const std::vector<std::string>& CodeTerms();
  // How many arguments the code fills into a fixed term ({0} … {count − 1}); 0 for a term shown as it is.
  static int ArgumentCount(std::string_view key);
  // The same for a skill's "CONSOLE_MESSAGE_SUCCESS_" / "CONSOLE_MESSAGE_FAIL_" line, by the skill's kind.
  static int SkillMessageArgumentCount(SkillType type, bool success);
  static std::span<const std::string_view> TermPrefixes();
  static std::span<const std::string_view> NotTerms();
  // A string the code may write in upper case: a registered term, prefix or non-term, or one of the game's
  // environment variables (CRYPTMOOR_…).
  static bool IsRegistered(std::string_view literal);
};

}  // namespace cryptmoor
