/*
 * Keeps the counters, per-floor lists and per-key totals of one run as plain public fields, with a
 * factory for a new run as its only method. Whoever tracks the run changes the fields directly, so
 * nothing here keeps related values in step.
 */
#pragma once
// A run's statistics, saved with the run and, at its end, in a file of their own.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "core/Enums.h"
#include "core/IData.h"
#include "core/data/OrderedMap.h"
#include "core/RoomProbability.h"

namespace cryptmoor {

struct EventsData : IData {
  int32_t seed = 0;
  int32_t finalScore = 0;
  bool isDailyChallenge = false;
  Difficulty difficulty = Difficulty::Regular;
  HeroType heroType = HeroType::Warrior;
  int32_t totalPickedItemsValue = 0;
  int32_t goldFromEnemies = 0;
  int32_t goldFromChests = 0;
  std::vector<int32_t> heroValuePerLevel;
  std::vector<int32_t> valueGatheredPerLevel;
  int32_t maxFloorReached = 0;
  // Starts at 1, unlike the other counters, so a new record already counts one turn.
  int32_t turnsMade = 1;
  int32_t turnsMadeTired = 0;
  int32_t turnsMadeStarving = 0;
  int32_t currentLevelNum = 0;
  bool isDescended = false;
  int32_t skillsUsedInBattle = 0;
  bool isInBattle = false;
  bool usedSwitch = false;
  bool usedRetreat = false;
  int32_t hadRestNum = 0;
  int32_t roomsMined = 0;
  int32_t plantsGathered = 0;
  int32_t foodConsumed = 0;
  int32_t gainedSP = 0;
  int32_t timesDescended = 0;
  // Writing through operator[] adds a missing key with 0, so a first purchase can be added like
  // later ones; Find looks a key up without adding it.
  OrderedMap<std::string, int32_t> goldSpentInShopPerItemType;  // by CardType name
  int32_t enemiesKilledInBattle = 0;
  int32_t enemiesKilledByChapel = 0;
  int32_t retreatFromBattleNum = 0;
  int32_t roarsOnEnemyNum = 0;
  std::array<int32_t, 3> totalAttacks{};  // indexed by TargetType
  // This array and hitsDamage have the same three positions as totalAttacks.
  std::array<int32_t, 3> succesfullHits{};
  std::array<int32_t, 3> hitsDamage{};
  OrderedMap<std::string, int32_t> turnsWithSpecificWeapon;  // by weapon card id
  OrderedMap<std::string, int32_t> turnsWithSpecificArmor;   // by armour card id
  OrderedMap<RoomType, float> roomsPickNumber;
  OrderedMap<RoomType, float> roomsRolledNumber;
  OrderedMap<RoomType, float> expectedRolledRoomsNumber;
  OrderedMap<RoomType, float> roomsUnlockedWithCardNumber;
  int32_t rolledDesiredRoomNum = 0;
  RoomType selectedRoom = RoomType::Unknown;
  // Copying the record copies only these pointers, so both copies share the RoomProbability
  // objects.
  std::vector<std::shared_ptr<RoomProbability>> selectedRoomsProbability;

  static std::shared_ptr<EventsData> Create(HeroType heroType, Difficulty difficulty, bool isDailyChallenge,
                                            int32_t seed);
};

}  // namespace cryptmoor
