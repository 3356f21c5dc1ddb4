#include "core/TermKeys.h"

#include "core/EnumNames.h"

namespace cryptmoor {

std::string TermKeys::RoomTypeName(RoomType type) { return EnumUpperName(type); }

std::string TermKeys::RoomTypeDescription(RoomType type) { return "ROOM_DESCRIPTION_" + EnumUpperName(type); }

std::string TermKeys::StatName(StatType type, bool shortName) {
  return EnumUpperName(type) + (shortName ? "_SHORT" : "");
}

std::string TermKeys::EquipmentLabel(EquipmentType type) { return "CARD_LABEL_" + EnumUpperName(type); }

std::string TermKeys::DifficultyLabel(Difficulty difficulty) { return EnumUpperName(difficulty) + "_DIFFICULTY"; }

std::string TermKeys::DifficultyDescription(Difficulty difficulty) {
  return DifficultyLabel(difficulty) + "_DESCRIPTION";
}

std::string TermKeys::TutorialSlideNumberKey(ScreenType screen) {
  return "TUTORIAL_SLIDE_NUMBER_" + EnumUpperName(screen);
}

std::string TermKeys::StatisticKey(CardType type) { return std::string(EnumName(type)); }

std::string TermKeys::StatisticKey(EquipmentType type) { return std::string(EnumName(type)); }

std::string TermKeys::ToUpper(std::string text) {
  // Ids are ASCII; anything else passes through untouched.
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace cryptmoor
