/*
 * Holds the tables and type names behind the enum templates of EnumNames.h. Each enumeration has
 * two specialisations here: EnumEntries returns its value and name pairs, and EnumTypeName returns
 * its own name. EnumName, EnumUpperName, ParseEnum and EnumNameList all walk these tables, so a
 * value without a row has no name and cannot be parsed. A new enumeration needs its table, its
 * type name and a line in the header's declaration macro. The templates have no general
 * definition, so using an enumeration without its specialisations fails at link time.
 */
#include "core/EnumNames.h"

namespace cryptmoor {

template <>
std::span<const EnumEntry<Direction>> EnumEntries<Direction>() {
  using E = Direction;
  // The array must be static: the returned span only points at it, and an array on the stack would
  // be gone once the function returns. The same holds for the tables below.
  static constexpr EnumEntry<E> entries[] = {
      {E::Up, "Up"},
      {E::Right, "Right"},
      {E::Down, "Down"},
      {E::Left, "Left"},
  };
  return entries;
}

// The numbers skip 8, so a row's position is not its value: NewGame stands at index 8 but has the
// value 9. Lookups therefore compare the stored value and must not index the table. EnumName gives
// an empty name for 8.
template <>
std::span<const EnumEntry<ScreenType>> EnumEntries<ScreenType>() {
  using E = ScreenType;
  static constexpr EnumEntry<E> entries[] = {
      {E::MainMenu, "MainMenu"},     {E::GameLevel, "GameLevel"},
      {E::Roulette, "Roulette"},     {E::Battle, "Battle"},
      {E::EndLevel, "EndLevel"},     {E::Shop, "Shop"},
      {E::Credits, "Credits"},       {E::DailyChallenge, "DailyChallenge"},
      {E::NewGame, "NewGame"},       {E::GameOver, "GameOver"},
      {E::HighScores, "HighScores"}, {E::TextSlide, "TextSlide"},
  };
  return entries;
}

// Row order is what EnumNameList prints, here "Regular, Casual, Extreme". Reordering rows changes
// such messages but no lookup.
template <>
std::span<const EnumEntry<Difficulty>> EnumEntries<Difficulty>() {
  using E = Difficulty;
  static constexpr EnumEntry<E> entries[] = {
      {E::Regular, "Regular"},
      {E::Casual, "Casual"},
      {E::Extreme, "Extreme"},
  };
  return entries;
}

// Parsing is case-sensitive, so "SFX" is found while "Sfx" is not.
template <>
std::span<const EnumEntry<SoundType>> EnumEntries<SoundType>() {
  using E = SoundType;
  static constexpr EnumEntry<E> entries[] = {
      {E::UI, "UI"},
      {E::SFX, "SFX"},
      {E::Ambient, "Ambient"},
      {E::Music, "Music"},
  };
  return entries;
}

// The rows read across, then down, which keeps the declaration order: Catgirl (2) is followed by
// Entrepreneur (3).
template <>
std::span<const EnumEntry<HeroType>> EnumEntries<HeroType>() {
  using E = HeroType;
  static constexpr EnumEntry<E> entries[] = {
      {E::Warrior, "Warrior"},           {E::Monk, "Monk"},   {E::Catgirl, "Catgirl"},
      {E::Entrepreneur, "Entrepreneur"}, {E::Fatty, "Fatty"}, {E::Goth, "Goth"},
  };
  return entries;
}

// None is an ordinary row, so ParseEnum accepts the text "None" and returns a value, which differs
// from the empty optional it returns for an unknown name.
template <>
std::span<const EnumEntry<TutorialEvent>> EnumEntries<TutorialEvent>() {
  using E = TutorialEvent;
  static constexpr EnumEntry<E> entries[] = {
      {E::None, "None"},
      {E::MoveBetweenRooms, "MoveBetweenRooms"},
      {E::LootItem, "LootItem"},
      {E::ProceedToNextLevel, "ProceedToNextLevel"},
      {E::RouletteBarSelect, "RouletteBarSelect"},
      {E::RouletteRoll, "RouletteRoll"},
      {E::SwitchBattleTarget, "SwitchBattleTarget"},
      {E::EarnedSP, "EarnedSP"},
      {E::SkillsTreeOpened, "SkillsTreeOpened"},
      {E::LevelUp, "LevelUp"},
      {E::CharacterInfoOpened, "CharacterInfoOpened"},
      {E::EquipmentFound, "EquipmentFound"},
      {E::ItemEquipped, "ItemEquipped"},
      {E::RevealedRoomWithACard, "RevealedRoomWithACard"},
  };
  return entries;
}

// Unknown is a named value with the number 0. A number outside the table, such as 12, has an empty
// name instead.
template <>
std::span<const EnumEntry<RoomType>> EnumEntries<RoomType>() {
  using E = RoomType;
  static constexpr EnumEntry<E> entries[] = {
      {E::Unknown, "Unknown"}, {E::Corridor, "Corridor"},   {E::Treasury, "Treasury"}, {E::Bedroom, "Bedroom"},
      {E::Chapel, "Chapel"},   {E::Stockpile, "Stockpile"}, {E::Prison, "Prison"},     {E::Library, "Library"},
      {E::Shop, "Shop"},       {E::Cave, "Cave"},           {E::Kitchen, "Kitchen"},   {E::Arsenal, "Arsenal"},
  };
  return entries;
}

// StatModifier::ToString builds its term keys from these names. EnumUpperName puts no underscore
// between words, so MaxHealth becomes "MAXHEALTH", and renaming a row would ask for a different
// term.
template <>
std::span<const EnumEntry<StatType>> EnumEntries<StatType>() {
  using E = StatType;
  static constexpr EnumEntry<E> entries[] = {
      {E::MaxHealth, "MaxHealth"},
      {E::Damage, "Damage"},
      {E::Defence, "Defence"},
      {E::CritChance, "CritChance"},
      {E::CritMultiplier, "CritMultiplier"},
      {E::Evasion, "Evasion"},
      {E::Accuracy, "Accuracy"},
      {E::Luck, "Luck"},
      {E::Capacity, "Capacity"},
  };
  return entries;
}

// Rows are matched from the first on, so if a value or name were entered twice, the earlier row
// would win.
template <>
std::span<const EnumEntry<StatusType>> EnumEntries<StatusType>() {
  using E = StatusType;
  static constexpr EnumEntry<E> entries[] = {
      {E::NeedRest, "NeedRest"},     {E::Tired, "Tired"},         {E::Stunned, "Stunned"},
      {E::Bleeding, "Bleeding"},     {E::BadVision, "BadVision"}, {E::Blessed, "Blessed"},
      {E::Starvation, "Starvation"}, {E::Energized, "Energized"}, {E::Hangover, "Hangover"},
  };
  return entries;
}

// EntireRoom keeps its inner capital in content, but turns into "ENTIREROOM" in an upper-case key.
template <>
std::span<const EnumEntry<ItemHolderType>> EnumEntries<ItemHolderType>() {
  using E = ItemHolderType;
  static constexpr EnumEntry<E> entries[] = {
      {E::Floor, "Floor"},
      {E::Wall, "Wall"},
      {E::Decoration, "Decoration"},
      {E::EntireRoom, "EntireRoom"},
  };
  return entries;
}

// "Shop" also names a ScreenType, a RoomType and an InventoryActionType. The template argument
// decides which table is searched, so the text alone does not identify a value.
template <>
std::span<const EnumEntry<InventoryType>> EnumEntries<InventoryType>() {
  using E = InventoryType;
  static constexpr EnumEntry<E> entries[] = {
      {E::Player, "Player"},
      {E::Shop, "Shop"},
      {E::Enemy, "Enemy"},
  };
  return entries;
}

// The longest table, with 20 rows. Lookups scan it from the top, so finding Undead takes 20
// comparisons, which matters only if names are looked up in a tight loop.
template <>
std::span<const EnumEntry<SkillType>> EnumEntries<SkillType>() {
  using E = SkillType;
  static constexpr EnumEntry<E> entries[] = {
      {E::None, "None"},
      {E::Attack, "Attack"},
      {E::Retreat, "Retreat"},
      {E::Switch, "Switch"},
      {E::Roar, "Roar"},
      {E::Mine, "Mine"},
      {E::Lightweight, "Lightweight"},
      {E::Fast, "Fast"},
      {E::Punch, "Punch"},
      {E::Bleed, "Bleed"},
      {E::NightVision, "NightVision"},
      {E::DeepVision, "DeepVision"},
      {E::Dodger, "Dodger"},
      {E::Strong, "Strong"},
      {E::Assassin, "Assassin"},
      {E::Fortune, "Fortune"},
      {E::Trader, "Trader"},
      {E::Discoverer, "Discoverer"},
      {E::SecondChance, "SecondChance"},
      {E::Undead, "Undead"},
  };
  return entries;
}

// Retreat is 1 here but 2 in SkillType, so a number must not be carried from one enumeration to
// the other.
template <>
std::span<const EnumEntry<AIType>> EnumEntries<AIType>() {
  using E = AIType;
  static constexpr EnumEntry<E> entries[] = {
      {E::PunchAndStab, "PunchAndStab"},
      {E::Retreat, "Retreat"},
      {E::Heal, "Heal"},
      {E::RoarAndSwitch, "RoarAndSwitch"},
  };
  return entries;
}

// These three names are all ParseEnum accepts for a target; there is no row for "none".
template <>
std::span<const EnumEntry<TargetType>> EnumEntries<TargetType>() {
  using E = TargetType;
  static constexpr EnumEntry<E> entries[] = {
      {E::Head, "Head"},
      {E::Body, "Body"},
      {E::Legs, "Legs"},
  };
  return entries;
}

// Room has the number 0, so a zero-initialised CardType is a valid card type and not a missing
// one.
template <>
std::span<const EnumEntry<CardType>> EnumEntries<CardType>() {
  using E = CardType;
  static constexpr EnumEntry<E> entries[] = {
      {E::Room, "Room"},
      {E::Equipment, "Equipment"},
      {E::Consumable, "Consumable"},
  };
  return entries;
}

// None comes first with the number 0, so a zero-initialised value has the name "None", not an
// empty one.
template <>
std::span<const EnumEntry<ConsumableType>> EnumEntries<ConsumableType>() {
  using E = ConsumableType;
  static constexpr EnumEntry<E> entries[] = {
      {E::None, "None"},
      {E::Map, "Map"},
      {E::Note, "Note"},
      {E::Ladder, "Ladder"},
      {E::Bandage, "Bandage"},
      {E::HealingPotion, "HealingPotion"},
      {E::BlessingPotion, "BlessingPotion"},
      {E::Seeds, "Seeds"},
      {E::Berries, "Berries"},
      {E::Torch, "Torch"},
      {E::ActionPotion, "ActionPotion"},
      {E::EnergyDrink, "EnergyDrink"},
      {E::Alcohol, "Alcohol"},
  };
  return entries;
}

// Without a None row, the number 0 reads as Weapon.
template <>
std::span<const EnumEntry<EquipmentType>> EnumEntries<EquipmentType>() {
  using E = EquipmentType;
  static constexpr EnumEntry<E> entries[] = {
      {E::Weapon, "Weapon"},     {E::Armor, "Armor"},     {E::Ring, "Ring"},
      {E::Backpack, "Backpack"}, {E::Utility, "Utility"},
  };
  return entries;
}

// Shop is 4 here, against 5 in ScreenType, 8 in RoomType and 1 in InventoryType.
template <>
std::span<const EnumEntry<InventoryActionType>> EnumEntries<InventoryActionType>() {
  using E = InventoryActionType;
  static constexpr EnumEntry<E> entries[] = {
      {E::None, "None"},           {E::Roulette, "Roulette"}, {E::Inventory, "Inventory"},
      {E::EndScreen, "EndScreen"}, {E::Shop, "Shop"},         {E::Battle, "Battle"},
  };
  return entries;
}

// Negative (1) comes before Positive (2), so the numbers do not rank messages from bad to good.
template <>
std::span<const EnumEntry<ConsoleMessageType>> EnumEntries<ConsoleMessageType>() {
  using E = ConsoleMessageType;
  static constexpr EnumEntry<E> entries[] = {
      {E::Regular, "Regular"},
      {E::Negative, "Negative"},
      {E::Positive, "Positive"},
  };
  return entries;
}

template <>
std::span<const EnumEntry<ConsoleType>> EnumEntries<ConsoleType>() {
  using E = ConsoleType;
  static constexpr EnumEntry<E> entries[] = {
      {E::Level, "Level"},
      {E::Battle, "Battle"},
  };
  return entries;
}

// "Fps" is the declared spelling. EnumUpperName turns it into "FPS", which ParseEnum no longer
// finds, so upper-case keys cannot be parsed back.
template <>
std::span<const EnumEntry<SettingType>> EnumEntries<SettingType>() {
  using E = SettingType;
  static constexpr EnumEntry<E> entries[] = {
      {E::Blur, "Blur"},
      {E::Fps, "Fps"},
      {E::PowerSave, "PowerSave"},
      {E::Sound, "Sound"},
      {E::Music, "Music"},
      {E::GlowActiveItems, "GlowActiveItems"},
      {E::ScaleUI, "ScaleUI"},
      {E::CameraFollowsPlayer, "CameraFollowsPlayer"},
      {E::ScreenMode, "ScreenMode"},
      {E::LootAnimation, "LootAnimation"},
      {E::MoveAnimation, "MoveAnimation"},
  };
  return entries;
}

// With a single row, EnumNameList returns "HelloWorld" without a separator.
template <>
std::span<const EnumEntry<AchievementType>> EnumEntries<AchievementType>() {
  using E = AchievementType;
  static constexpr EnumEntry<E> entries[] = {
      {E::HelloWorld, "HelloWorld"},
  };
  return entries;
}

// From here on come the type names. Each view refers to a string literal, which lives as long as
// the program, so callers may keep it.
template <>
std::string_view EnumTypeName<Direction>() {
  return "Direction";
}

template <>
std::string_view EnumTypeName<ScreenType>() {
  return "ScreenType";
}

template <>
std::string_view EnumTypeName<Difficulty>() {
  return "Difficulty";
}

template <>
std::string_view EnumTypeName<SoundType>() {
  return "SoundType";
}

template <>
std::string_view EnumTypeName<HeroType>() {
  return "HeroType";
}

template <>
std::string_view EnumTypeName<TutorialEvent>() {
  return "TutorialEvent";
}

template <>
std::string_view EnumTypeName<RoomType>() {
  return "RoomType";
}

template <>
std::string_view EnumTypeName<StatType>() {
  return "StatType";
}

template <>
std::string_view EnumTypeName<StatusType>() {
  return "StatusType";
}

template <>
std::string_view EnumTypeName<ItemHolderType>() {
  return "ItemHolderType";
}

template <>
std::string_view EnumTypeName<InventoryType>() {
  return "InventoryType";
}

// The text is written by hand and nothing ties it to the declaration, so renaming an enumeration
// means changing it here as well.
template <>
std::string_view EnumTypeName<SkillType>() {
  return "SkillType";
}

template <>
std::string_view EnumTypeName<AIType>() {
  return "AIType";
}

template <>
std::string_view EnumTypeName<TargetType>() {
  return "TargetType";
}

template <>
std::string_view EnumTypeName<CardType>() {
  return "CardType";
}

template <>
std::string_view EnumTypeName<ConsumableType>() {
  return "ConsumableType";
}

template <>
std::string_view EnumTypeName<EquipmentType>() {
  return "EquipmentType";
}

template <>
std::string_view EnumTypeName<InventoryActionType>() {
  return "InventoryActionType";
}

template <>
std::string_view EnumTypeName<ConsoleMessageType>() {
  return "ConsoleMessageType";
}

template <>
std::string_view EnumTypeName<ConsoleType>() {
  return "ConsoleType";
}

// A missing definition shows up only when linking, because the header already declares this
// specialisation.
template <>
std::string_view EnumTypeName<SettingType>() {
  return "SettingType";
}

template <>
std::string_view EnumTypeName<AchievementType>() {
  return "AchievementType";
}

}  // namespace cryptmoor
