#pragma once
// The run's statistics collector. Game code tells it what happened; it keeps the counts in the run's
// EventsData, unlocks the achievements the counts earn and, at the end, turns the run into a record entry.
#include "core/Enums.h"
#include "core/data/EventsData.h"
#include "core/data/EventsDataContainer.h"
#include "core/data/EventsTrackerData.h"
#include "core/data/GameData.h"
#include "core/RoomProbability.h"
#include "online/Achievements.h"
#include "online/ITrackedPlayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cryptmoor {

class EventsTracker {
 public:
  // More active skills than this in one battle earn "activist".
  static constexpr int32_t ACTIVIST_SKILLS = 2;

  EventsTracker(HeroType heroType, Difficulty difficulty, bool isDailyChallenge, int32_t seed,
                Achievements* achievements = nullptr);
  // Restores a saved collector; a record without statistics starts empty ones.
  EventsTracker(const EventsTrackerData& data, Achievements* achievements = nullptr);

  EventsData& Data() { return *data; }
  const EventsData& Data() const { return *data; }
  std::shared_ptr<EventsTrackerData> CreateSnapshot() const;

  static int32_t CalculatePlayerValue(const ITrackedPlayer& player);
  // The run's progress 0..100 from a run snapshot: whole floors left behind plus the share of the last
  // one discovered, over the game's floor count.
  static int32_t GetScore(const GameData& snapshot, int32_t maxFloorNumber);

  void OnTurnMade(const ITrackedPlayer& player);
  void OnReachedFloor(int32_t levelNumber, const ITrackedPlayer& player);
  void OnGetGoldFromEnemy(int32_t amount) { data->goldFromEnemies += amount; }
  void OnKilledEnemy() { ++data->enemiesKilledInBattle; }
  void OnKilledEnemyWithChapel() { ++data->enemiesKilledByChapel; }
  void OnGetGoldFromChest(int32_t amount) { data->goldFromChests += amount; }
  // Cards are counted by their recycle price.
  void OnPickUpItems(const std::vector<int32_t>& recyclePrices, int32_t levelNum);
  void OnPickUpItem(int32_t recyclePrice, int32_t levelNum);
  void OnHadSleep();
  void OnPutLadder(RoomType toRoom);
  void OnLitRoom();
  void OnRoomMined() { ++data->roomsMined; }
  void OnGatherPlant() { ++data->plantsGathered; }
  void OnFoodConsumed() { ++data->foodConsumed; }
  void OnGainSP(int32_t num) { data->gainedSP += num; }
  void OnBoughtCardInShop(CardType cardType, int32_t price);
  void OnEnterBattle() { data->isInBattle = true; }
  void OnExitBattle();
  void OnUseActiveSkill();
  void OnSuccessfulSwitch() { data->usedSwitch = true; }
  void OnRetreatFromBattle();
  void OnSuccessfullRoar() { ++data->roarsOnEnemyNum; }
  void OnAttack(TargetType target, bool isSuccessfull, int32_t damage);
  void OnRoulettePickedRoom(RoomType type, const std::vector<RoomProbability>& probabilities);
  void OnRouletteRolledRoom(RoomType type);
  void OnRevealRoomWithCard(RoomType type) { data->roomsUnlockedWithCardNumber[type] += 1.0f; }
  // Closes the statistics, writes them to their own file and answers the hall-of-fame entry. A victory
  // (score 100) also unlocks the difficulty's victory achievement.
  std::shared_ptr<EventsDataContainer> OnGameOver(int32_t finalScore, const ITrackedPlayer& player);

  // Derived values shown by the statistics screens.
  int32_t TotalPickedValue() const;
  int32_t EnemiesKilledTotal() const;
  int32_t AvoidedBattles() const;
  int32_t RolledRoomsNumber() const;
  int32_t RevealedRoomsNumber() const;
  int32_t GoldSpentInShop() const;
  int32_t FinalHeroValue() const;

 private:
  void AppendFloorValues(const ITrackedPlayer& player);
  void Unlock(const std::string& id);

  std::shared_ptr<EventsData> data;
  Achievements* achievements;
};

}  // namespace cryptmoor
