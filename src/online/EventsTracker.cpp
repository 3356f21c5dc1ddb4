/*
 * Turns reported game events into counters and flags in one shared EventsData, and unlocks
 * achievements when these meet a condition. The battle, roulette and floor handlers depend on call
 * order, because each leaves state behind that a later call reads. OnGameOver belongs at the end
 * of a run: it completes the per-floor lists, saves the statistics and builds a record entry that
 * refers to them by name. The functions after it derive totals from an EventsData without changing
 * it.
 */
#include "online/EventsTracker.h"

#include "core/EnumNames.h"
#include "core/data/SaveLoad.h"
#include "platform/nrbf/DateTime.h"

#include <numeric>

namespace cryptmoor {

EventsTracker::EventsTracker(HeroType heroType, Difficulty difficulty, bool isDailyChallenge, int32_t seed,
                             Achievements* achievements)
    : data(EventsData::Create(heroType, difficulty, isDailyChallenge, seed)), achievements(achievements) {}

// A restored collector goes on counting in the very object the saved record holds, not in a copy.
EventsTracker::EventsTracker(const EventsTrackerData& saved, Achievements* achievements)
    : data(saved.eventsData ? saved.eventsData : std::make_shared<EventsData>()), achievements(achievements) {}

// The snapshot shares the live EventsData, so events reported later show up in it too unless it
// has been written out before.
std::shared_ptr<EventsTrackerData> EventsTracker::CreateSnapshot() const {
  auto snapshot = std::make_shared<EventsTrackerData>();
  snapshot->eventsData = data;
  return snapshot;
}

int32_t EventsTracker::CalculatePlayerValue(const ITrackedPlayer& player) {
  return player.Money() + player.EquipmentValue() + player.InventoryValue();
}

int32_t EventsTracker::GetScore(const GameData& snapshot, int32_t maxFloorNumber) {
  if (snapshot.levelsData.empty() || maxFloorNumber <= 0) return 0;
  const auto n = static_cast<float>(snapshot.levelsData.size());
  const auto& last = snapshot.levelsData.back();
  const float discovered = last ? last->GetLevelDiscoveredSize() : 0.0f;
  // The last floor counts by its discovered share, the earlier ones as whole. With 5 floors of 10
  // and half of the last discovered, (0.5 + 4) * 99 / 10 = 44.55, which is cut to 44. Ten full
  // floors give 99, one short of the 100 that OnGameOver takes as a victory.
  const float score = (discovered + (n - 1.0f)) * 99.0f / static_cast<float>(maxFloorNumber);
  return static_cast<int32_t>(score);
}

void EventsTracker::OnTurnMade(const ITrackedPlayer& player) {
  ++data->turnsMade;
  if (player.IsTired()) ++data->turnsMadeTired;
  if (player.IsStarving()) ++data->turnsMadeStarving;
  // An empty id means nothing is equipped; skipping it keeps an empty key out of the per-item
  // maps.
  if (const std::string weapon = player.WeaponId(); !weapon.empty()) ++data->turnsWithSpecificWeapon[weapon];
  if (const std::string armor = player.ArmorId(); !armor.empty()) ++data->turnsWithSpecificArmor[armor];
}

void EventsTracker::AppendFloorValues(const ITrackedPlayer& player) {
  data->heroValuePerLevel.push_back(CalculatePlayerValue(player));
  // Only running totals are kept, so this floor's share is the total minus what earlier entries
  // already cover. With entries 30 and 20 and a total of 75, the new entry is 25.
  const int32_t gatheredSoFar =
      std::accumulate(data->valueGatheredPerLevel.begin(), data->valueGatheredPerLevel.end(), 0);
  data->valueGatheredPerLevel.push_back(data->totalPickedItemsValue + data->goldFromChests + data->goldFromEnemies -
                                        gatheredSoFar);
}

// Values are appended only when a new highest floor is reached, so going back and forth adds no
// entries. From floor 3 as the highest, a move to 2 raises timesDescended and leaves isDescended
// true; returning to 3 clears it again.
void EventsTracker::OnReachedFloor(int32_t levelNumber, const ITrackedPlayer& player) {
  data->isDescended = true;
  if (levelNumber < data->currentLevelNum) {
    ++data->timesDescended;
  } else if (levelNumber > data->maxFloorReached) {
    AppendFloorValues(player);
  }
  if (levelNumber >= data->maxFloorReached) data->isDescended = false;
  data->currentLevelNum = levelNumber;
  data->maxFloorReached = std::max(data->maxFloorReached, levelNumber);
}

void EventsTracker::OnPickUpItems(const std::vector<int32_t>& recyclePrices, int32_t levelNum) {
  for (int32_t price : recyclePrices) OnPickUpItem(price, levelNum);
}

void EventsTracker::OnPickUpItem(int32_t recyclePrice, int32_t) {
  data->totalPickedItemsValue += recyclePrice;
}

void EventsTracker::OnHadSleep() {
  ++data->hadRestNum;
  // The flag is true only while the hero is on a floor numbered below the highest one reached.
  if (data->isDescended) Unlock("safeplace");
}

void EventsTracker::OnPutLadder(RoomType toRoom) {
  if (toRoom == RoomType::Treasury) Unlock("thatwassmart");
}

void EventsTracker::OnLitRoom() {
  Unlock("letshine");
}

void EventsTracker::OnBoughtCardInShop(CardType cardType, int32_t price) {
  data->goldSpentInShopPerItemType[std::string(EnumName(cardType))] += price;
}

// OnEnterBattle only sets isInBattle, so the switch, retreat and skill state of one battle must be
// cleared here or it would count towards the next.
void EventsTracker::OnExitBattle() {
  data->isInBattle = false;
  data->usedSwitch = false;
  data->usedRetreat = false;
  data->skillsUsedInBattle = 0;
}

void EventsTracker::OnUseActiveSkill() {
  if (!data->isInBattle) return;
  ++data->skillsUsedInBattle;
  // The third skill of a battle is the first to pass the limit of 2. Later ones call Unlock again,
  // which has no further effect.
  if (data->skillsUsedInBattle > ACTIVIST_SKILLS) Unlock("activist");
}

void EventsTracker::OnRetreatFromBattle() {
  data->usedRetreat = true;
  ++data->retreatFromBattleNum;
  // This must run before OnExitBattle, which clears both flags tested here.
  if (data->isInBattle && data->usedSwitch) Unlock("peace");
}

void EventsTracker::OnAttack(TargetType target, bool isSuccessfull, int32_t damage) {
  const auto index = static_cast<size_t>(target);
  // A target outside the array is ignored, which protects all three arrays indexed below.
  if (index >= data->totalAttacks.size()) return;
  ++data->totalAttacks[index];
  if (isSuccessfull) {
    ++data->succesfullHits[index];
    data->hitsDamage[index] += damage;
  }
}

// Remembers the choice and its odds for OnRouletteRolledRoom. The old odds are cleared first, so
// only the latest pick counts.
void EventsTracker::OnRoulettePickedRoom(RoomType type, const std::vector<RoomProbability>& probabilities) {
  data->selectedRoom = type;
  data->selectedRoomsProbability.clear();
  for (const auto& p : probabilities) {
    data->selectedRoomsProbability.push_back(std::make_shared<RoomProbability>(p.roomType, p.probability));
  }
}

void EventsTracker::OnRouletteRolledRoom(RoomType type) {
  data->roomsPickNumber[data->selectedRoom] += 1.0f;
  if (type == data->selectedRoom) ++data->rolledDesiredRoomNum;
  data->roomsRolledNumber[type] += 1.0f;
  for (const auto& entry : data->selectedRoomsProbability) {
    // Percentages become expected counts: a room with a 25 percent chance adds 0.25 per roll, so
    // four such rolls expect one room. These sums can then be compared with roomsRolledNumber.
    if (entry) data->expectedRolledRoomsNumber[entry->roomType] += entry->probability / 100.0f;
  }
}

std::shared_ptr<EventsDataContainer> EventsTracker::OnGameOver(int32_t finalScore, const ITrackedPlayer& player) {
  data->finalScore = finalScore;
  // The last floor has no following OnReachedFloor to record it, so its values are appended here.
  // This and the final score must precede the save below, or the file would lack them.
  AppendFloorValues(player);

  auto entry = std::make_shared<EventsDataContainer>();
  entry->playerData = player.CreateSnapshot();
  if (entry->playerData) entry->playerData->isDummy = true;
  entry->date = platform::nrbf::DateTime::UtcNow();
  entry->character = data->heroType;
  entry->difficulty = data->difficulty;
  entry->isDailyChallenge = data->isDailyChallenge;
  entry->score = finalScore;
  // The name returned by the save is the entry's only link to its statistics, and RecordsBook uses
  // it to tell which files are still needed.
  entry->eventsDataName = SaveLoad::Save(*data);

  if (finalScore >= 100) {
    switch (data->difficulty) {
      case Difficulty::Casual: Unlock("victory1"); break;
      case Difficulty::Regular: Unlock("victory2"); break;
      case Difficulty::Extreme: Unlock("victory3"); break;
    }
  }
  return entry;
}

int32_t EventsTracker::TotalPickedValue(const EventsData& data) {
  return data.goldFromChests + data.totalPickedItemsValue + data.goldFromEnemies;
}

int32_t EventsTracker::EnemiesKilledTotal(const EventsData& data) {
  return data.enemiesKilledInBattle + data.enemiesKilledByChapel;
}

int32_t EventsTracker::AvoidedBattles(const EventsData& data) {
  return data.retreatFromBattleNum + data.roarsOnEnemyNum;
}

int32_t EventsTracker::RolledRoomsNumber(const EventsData& data) {
  int32_t total = 0;
  // The counts are floats that grow by 1 per event, so the cast drops no fraction.
  for (const auto& [type, count] : data.roomsRolledNumber) total += static_cast<int32_t>(count);
  return total;
}

int32_t EventsTracker::RevealedRoomsNumber(const EventsData& data) {
  int32_t total = RolledRoomsNumber(data);
  for (const auto& [type, count] : data.roomsUnlockedWithCardNumber) total += static_cast<int32_t>(count);
  return total;
}

int32_t EventsTracker::GoldSpentInShop(const EventsData& data) {
  int32_t total = 0;
  for (const auto& [type, gold] : data.goldSpentInShopPerItemType) total += gold;
  return total;
}

int32_t EventsTracker::FinalHeroValue(const EventsData& data) {
  return data.heroValuePerLevel.empty() ? 0 : data.heroValuePerLevel.back();
}

void EventsTracker::Unlock(const std::string& id) {
  if (achievements) {
    achievements->Unlock(id);
    return;
  }
  // Without an Achievements object the flag goes straight to the global preferences. This
  // temporary has no onFirstUnlock hook, so nothing is announced.
  Achievements(platform::GlobalPreferences()).Unlock(id);
}

}  // namespace cryptmoor
