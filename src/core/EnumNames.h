#pragma once
// Declared names of the game's enumerations. Term keys, statistic keys and content files are written with
// these names, so they must match the declarations in Enums.h letter for letter.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Enums.h"

namespace cryptmoor {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Every value of an enumeration with its declared name, in declaration order.
template <class E>
std::span<const EnumEntry<E>> EnumEntries();

// The declared name of a value ("Corridor"); empty for a number that names no value.
template <class E>
std::string_view EnumName(E value) {
  for (const auto& entry : EnumEntries<E>()) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// The name in upper case ("CORRIDOR"), the form term keys are built from.
template <class E>
std::string EnumUpperName(E value) {
  std::string name(EnumName(value));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

// The value with exactly this declared name (case-sensitive), or none.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& entry : EnumEntries<E>()) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// The names joined with ", ", for error messages that list what is allowed.
template <class E>
std::string EnumNameList() {
  std::string list;
  for (const auto& entry : EnumEntries<E>()) {
    if (!list.empty()) list += ", ";
    list += entry.name;
  }
  return list;
}

// The enumeration's own name ("RoomType"), for messages.
template <class E>
std::string_view EnumTypeName();

#define CRYPTMOOR_DECLARE_ENUM_ENTRIES(E)         \
  template <>                                     \
  std::span<const EnumEntry<E>> EnumEntries<E>(); \
  template <>                                     \
  std::string_view EnumTypeName<E>();
CRYPTMOOR_DECLARE_ENUM_ENTRIES(Direction)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(ScreenType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(Difficulty)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(SoundType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(HeroType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(TutorialEvent)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(RoomType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(StatType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(StatusType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(ItemHolderType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(InventoryType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(SkillType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(AIType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(TargetType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(CardType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(ConsumableType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(EquipmentType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(InventoryActionType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(ConsoleMessageType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(ConsoleType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(SettingType)
CRYPTMOOR_DECLARE_ENUM_ENTRIES(AchievementType)
#undef CRYPTMOOR_DECLARE_ENUM_ENTRIES

}  // namespace cryptmoor
