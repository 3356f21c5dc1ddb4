#pragma once
// Term keys and statistic keys built from enumeration value names. Content and language files are keyed by
// exactly these strings, so every builder lives here rather than at its call sites.
#include <string>

#include "core/Enums.h"

namespace cryptmoor {

class TermKeys {
 public:
  static std::string RoomTypeName(RoomType type);         // "CORRIDOR"
  static std::string RoomTypeDescription(RoomType type);  // "ROOM_DESCRIPTION_CORRIDOR"
  static std::string StatName(StatType type, bool shortName = false);  // "DAMAGE" / "DAMAGE_SHORT"
  static std::string EquipmentLabel(EquipmentType type);  // "CARD_LABEL_WEAPON"
  static std::string DifficultyLabel(Difficulty difficulty);  // "CASUAL_DIFFICULTY"
  static std::string DifficultyDescription(Difficulty difficulty);  // "CASUAL_DIFFICULTY_DESCRIPTION"
  // Preference key (not a term) of a screen's tutorial progress: "TUTORIAL_SLIDE_NUMBER_GAMELEVEL".
  static std::string TutorialSlideNumberKey(ScreenType screen);
  // Statistic keys (not terms): the declared names themselves, "Equipment", "Weapon".
  static std::string StatisticKey(CardType type);
  static std::string StatisticKey(EquipmentType type);
  static std::string ToUpper(std::string text);
};

}  // namespace cryptmoor
