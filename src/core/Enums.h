/*
 * Declares scoped enumerations with explicit numbers on a 32-bit base. A new value takes an unused
 * number and also needs a row in its table in EnumNames.cpp. A cast from any 32-bit integer
 * compiles and may yield a value without a name, so code reading stored numbers cannot count on a
 * match.
 */
#pragma once
// The game's enumerations. Their numbers are stored in save files and compared in code, and their names
// build term keys and statistic keys, so neither may change.
#include <cstdint>

namespace cryptmoor {

// The numbers run clockwise, so opposite directions are two apart: Up 0 and Down 2, Right 1 and
// Left 3.
enum class Direction : int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

enum class ScreenType : int32_t {
  MainMenu = 0,
  GameLevel = 1,
  Roulette = 2,
  Battle = 3,
  EndLevel = 4,
  Shop = 5,
  Credits = 6,
  DailyChallenge = 7,
  // The number 8 is left out. Closing the gap would shift this value and the ones after it.
  NewGame = 9,
  GameOver = 10,
  HighScores = 11,
  TextSlide = 12
};

// Not ordered by hardness: Casual, which lowers enemy health, lies above Regular.
enum class Difficulty : int32_t { Regular = 0, Casual = 1, Extreme = 2 };

enum class SoundType : int32_t { UI = 0, SFX = 1, Ambient = 2, Music = 3 };

enum class HeroType : int32_t { Warrior = 0, Monk = 1, Catgirl = 2, Entrepreneur = 3, Fatty = 4, Goth = 5 };

enum class TutorialEvent : int32_t {
  None = 0,
  MoveBetweenRooms = 1,
  LootItem = 2,
  ProceedToNextLevel = 3,
  RouletteBarSelect = 4,
  RouletteRoll = 5,
  SwitchBattleTarget = 6,
  EarnedSP = 7,
  SkillsTreeOpened = 8,
  LevelUp = 9,
  CharacterInfoOpened = 10,
  EquipmentFound = 11,
  ItemEquipped = 12,
  RevealedRoomWithACard = 13
};

enum class RoomType : int32_t {
  Unknown = 0,
  Corridor = 1,
  Treasury = 2,
  Bedroom = 3,
  Chapel = 4,
  Stockpile = 5,
  Prison = 6,
  Library = 7,
  Shop = 8,
  Cave = 9,
  Kitchen = 10,
  Arsenal = 11
};

// StatModifier::ToString adds a percent sign for CritChance, Evasion, Accuracy and Luck, but not
// for CritMultiplier.
enum class StatType : int32_t {
  MaxHealth = 0,
  Damage = 1,
  Defence = 2,
  CritChance = 3,
  CritMultiplier = 4,
  Evasion = 5,
  Accuracy = 6,
  Luck = 7,
  Capacity = 8
};

enum class StatusType : int32_t {
  // As the zero value, this is also the default type of a StatusInfo.
  NeedRest = 0,
  Tired = 1,
  Stunned = 2,
  Bleeding = 3,
  BadVision = 4,
  Blessed = 5,
  Starvation = 6,
  Energized = 7,
  Hangover = 8
};

enum class ItemHolderType : int32_t { Floor = 0, Wall = 1, Decoration = 2, EntireRoom = 3 };

enum class InventoryType : int32_t { Player = 0, Shop = 1, Enemy = 2 };

enum class SkillType : int32_t {
  // The zero value means no skill, so a real skill has a number from 1 up.
  None = 0,
  Attack = 1,
  Retreat = 2,
  Switch = 3,
  Roar = 4,
  Mine = 5,
  Lightweight = 6,
  Fast = 7,
  Punch = 8,
  Bleed = 9,
  NightVision = 10,
  DeepVision = 11,
  Dodger = 12,
  Strong = 13,
  Assassin = 14,
  Fortune = 15,
  Trader = 16,
  Discoverer = 17,
  SecondChance = 18,
  Undead = 19
};

enum class AIType : int32_t { PunchAndStab = 0, Retreat = 1, Heal = 2, RoarAndSwitch = 3 };

enum class TargetType : int32_t { Head = 0, Body = 1, Legs = 2 };

enum class CardType : int32_t { Room = 0, Equipment = 1, Consumable = 2 };

enum class ConsumableType : int32_t {
  None = 0,
  Map = 1,
  Note = 2,
  Ladder = 3,
  Bandage = 4,
  HealingPotion = 5,
  BlessingPotion = 6,
  Seeds = 7,
  Berries = 8,
  Torch = 9,
  ActionPotion = 10,
  EnergyDrink = 11,
  Alcohol = 12
};

// Has no None, so absence must be expressed outside the enumeration.
enum class EquipmentType : int32_t { Weapon = 0, Armor = 1, Ring = 2, Backpack = 3, Utility = 4 };

enum class InventoryActionType : int32_t {
  None = 0,
  Roulette = 1,
  Inventory = 2,
  EndScreen = 3,
  Shop = 4,
  Battle = 5
};

enum class ConsoleMessageType : int32_t { Regular = 0, Negative = 1, Positive = 2 };

enum class ConsoleType : int32_t { Level = 0, Battle = 1 };

// Sound and Music are settings here; the Music of SoundType has a different number, 3 against 4.
enum class SettingType : int32_t {
  Blur = 0,
  Fps = 1,
  PowerSave = 2,
  Sound = 3,
  Music = 4,
  GlowActiveItems = 5,
  ScaleUI = 6,
  CameraFollowsPlayer = 7,
  ScreenMode = 8,
  LootAnimation = 9,
  MoveAnimation = 10
};

enum class AchievementType : int32_t { HelloWorld = 0 };

}  // namespace cryptmoor
