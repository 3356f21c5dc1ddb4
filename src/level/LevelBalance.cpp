// Floor descriptions: the variation a seed picks, start and exit types, the checks of the probability
// lists, and the designers' balancing estimates.
#include <cmath>

#include <spdlog/spdlog.h>

#include "cards/ItemTemplate.h"
#include "cards/LootInfo.h"
#include "characters/EnemyTemplate.h"
#include "core/Settings.h"
#include "core/Utility.h"
#include "level/LevelTemplates.h"
#include "core/data/OrderedMap.h"
#include "level/Level.h"
#include "level/LevelDescription.h"
#include "level/LevelGenerator.h"
#include "level/LevelInfo.h"
#include "level/LevelStat.h"
#include "level/Room.h"
#include "level/RoomTemplate.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"

namespace cryptmoor {

namespace {

// Handed to the roll for both ends of the floor. A start or exit type fixed in the description
// skips the roll, so it may still be one of these.
const std::vector<RoomType> START_EXIT_EXCEPTIONS = {RoomType::Chapel, RoomType::Prison, RoomType::Library,
                                                     RoomType::Shop};

// Works in double and rounds halves away from zero: 0.1236 becomes 123.6, then 124, then 0.124.
float RoundTo3(float value) {
  return static_cast<float>(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
}

float SumOf(const std::vector<RoomProbability>& list) {
  float sum = 0.0f;
  for (const auto& entry : list) sum += entry.probability;
  return sum;
}

// The first entry for the room type wins, so a later duplicate in the same list has no effect.
// Returned by value, so the result does not depend on the template's list.
ItemProbability ProbabilityFor(const ItemTemplate& templ, RoomType type, int32_t levelNumber) {
  for (const auto& entry : templ.probability.GetValue(levelNumber)) {
    if (entry.roomType == type) return entry;
  }
  return ItemProbability(type);
}

}  // namespace

// ------------------------------------------------------------------------------------- LevelDescription

RoomType LevelDescription::StartRoomType(platform::Random& random) const {
  // Unknown stands for "not fixed": only then is a type rolled, and only then does the call use up
  // a random draw.
  if (startRoomType != RoomType::Unknown) return startRoomType;
  return Utility::RandomRoom(random, baseRoomProbabilities, &START_EXIT_EXCEPTIONS);
}

// Rolled apart from the start type and without looking at it, so both ends may get the same type.
RoomType LevelDescription::ExitRoomType(platform::Random& random) const {
  if (exitRoomType != RoomType::Unknown) return exitRoomType;
  return Utility::RandomRoom(random, baseRoomProbabilities, &START_EXIT_EXCEPTIONS);
}

// Stops at the first list that fails, so a bad base list hides a bad pregenerated one until it is
// corrected. An empty base list sums to 0 and fails.
bool LevelDescription::ValidateStats(int32_t levelNum) const {
  const float base = SumOf(baseRoomProbabilities);
  if (base != 100.0f) {
    spdlog::error("Base room probabilities: {} != 100 on level {}", platform::FormatShortest(base), levelNum);
    return false;
  }
  // Without the overload flag CalculateStats never reads the pregenerated list, so its sum does
  // not matter.
  if (!overloadRoomProbabilities) return true;
  const float pregenerated = SumOf(pregeneratedRoomProbabilities);
  if (pregenerated == 100.0f) return true;
  spdlog::error("Pregenerated room probabilities: {} != 100 on level {}", platform::FormatShortest(pregenerated),
                levelNum);
  return false;
}

// Builds whole floors and counts their rooms. CalculateStats takes its floor size from the median
// stored here, so sample again after changing anything that affects generation.
void LevelDescription::UpdateLevelStats(LevelGenerator& generator, int32_t levelNumber, int32_t samples) {
  previousRoomQuantities.clear();
  currentRoomQuantity = 0;
  medianRoomQuantity = 0;
  for (int32_t i = 0; i < samples; ++i) {
    // Drawn from the generator's own random stream, so sampling moves that stream on by one draw
    // per floor.
    const auto seed = static_cast<int32_t>(generator.Services().random.NextUInt());
    const auto level = generator.GenerateLevel(levelNumber, *this, seed);
    // A floor that could not be built ends the sampling: the counts gathered so far stay, and the
    // median stays 0.
    if (!level) return;
    currentRoomQuantity = level->RoomCount();
    previousRoomQuantities.push_back(currentRoomQuantity);
  }
  medianRoomQuantity = Utility::MedianValue(previousRoomQuantities);
}

// Turns the sampled floor size into an expected number of rooms per type, then weighs the loot,
// food and enemies of each type by that number. No value is returned when the probability lists
// fail their check.
std::optional<LevelStat> LevelDescription::CalculateStats(int32_t levelNum, const AttackerStat& playerStat,
                                                          const CardGame& game) const {
  if (!ValidateStats(levelNum)) return std::nullopt;
  LevelStat stat;
  stat.playerStat = playerStat;
  stat.levelSize = static_cast<float>(medianRoomQuantity);

  // Expected number of rooms of each type on the floor.
  OrderedMap<RoomType, float> weights;
  // Added rather than assigned, so a type used for both ends counts as two rooms.
  weights[startRoomType] += 1.0f;
  weights[exitRoomType] += 1.0f;
  // The two ends are already counted above; the shares below divide only the rooms between them.
  // This needs a median of at least 2.
  float n = static_cast<float>(medianRoomQuantity - 2);
  const float percentage = static_cast<float>(generatedRoomsPercentage);
  // Only the share of rooms that is not pregenerated earns this: with 25 percent and n = 20, 15
  // rooms count.
  stat.experienceFromRevealedRooms = (100.0f - percentage) / 100.0f * n * Settings::EXPERIENCE_PER_ROOM_UNLOCK;
  if (overloadRoomProbabilities) {
    // Whole rooms only: 30 percent of n = 18 is 5.4, so g = 5 and 13 rooms are left for the base
    // shares. A pregenerated share of 40 then adds 2 rooms to its type.
    const float g = std::trunc(percentage / 100.0f * n);
    for (const auto& entry : pregeneratedRoomProbabilities) weights[entry.roomType] += entry.probability / 100.0f * g;
    n -= g;
  }
  for (const auto& entry : baseRoomProbabilities) weights[entry.roomType] += entry.probability / 100.0f * n;

  const LevelTemplates* catalog = LevelTemplates::Instance();
  // Without the catalog the result is still a value, but holds only the player, the floor size and
  // the experience from revealed rooms; the totals at the end are not reached.
  if (!catalog) return stat;

  for (const auto* room : catalog->RoomTemplates()) {
    for (const auto& [type, weight] : weights) {
      if (type != room->type) continue;
      const RoomStat roomStat = Room::CalculateStat(type, levelNum, game);
      for (const auto& [key, value] : roomStat.lootNumber.values) stat.lootNumber.AddToKey(key, value * weight);
      for (const auto& [key, value] : roomStat.lootCategoryNumber.values) {
        stat.lootCategoryNumber.AddToKey(key, value * weight);
      }
    }
  }

  for (const auto* item : catalog->ItemTemplates()) {
    for (const auto& [type, weight] : weights) {
      const ItemProbability p = ProbabilityFor(*item, type, levelNum);
      // The minimum is counted in full and the chance applies to the range above it: 25 percent
      // with 1 to 3 items gives 0.25 * 2 + 1 = 1.5 per room.
      const float expected = static_cast<float>(p.probability) / 100.0f * static_cast<float>(p.maxNum - p.minNum) +
                             static_cast<float>(p.minNum);
      if (item->IsFood()) stat.foodFromRooms += expected * weight;
      if (item->IsLootable() && item->loot) {
        const LootStat loot = item->loot->loot.GetProperty(levelNum).CalculateStats(levelNum, game);
        // The share of these items that do hold loot: a zero-loot chance of 20 leaves 0.8.
        const float full = (100.0f - item->zeroLootChance.GetValue(levelNum)) * 0.01f;
        stat.lootValue += expected * weight * loot.lootValue * full;
        stat.goldFromRooms += expected * weight * loot.goldValue * full;
      }
    }
  }

  for (const auto& [type, weight] : weights) {
    if (const RoomTemplate* room = catalog->RoomTemplateFor(type)) {
      // A percentage per room: 40 percent over 5 expected rooms adds 2 enemies.
      stat.enemiesNum += room->enemyProbability.GetValue(levelNum) / 100.0f * weight;
    }
  }

  const AttackerStat& player = stat.playerStat;
  float weightSum = 0.0f;
  for (const auto* enemy : catalog->EnemyTemplates()) {
    const float s = enemy->levelProbabilityModifiers.GetValue(levelNum);
    // Health 60 against Dps 15, defence 5 and evasion 25 gives 60 / (10 * 0.75) = 8 turns;
    // fractions are kept. It holds only while Dps is above the defence and evasion is below 100.
    const float turnsToKill =
        enemy->maxHealth / ((player.Dps() - enemy->defence) * (100.0f - enemy->evasion) / 100.0f);
    stat.enemyTurnsToKill += s * turnsToKill;
    // Damage past the player's defence, raised by the average critical bonus, over the enemy's
    // whole life. Damage 10 against defence 4, critical chance 20 with multiplier 2, 8 turns and
    // player evasion 25 give 6 * 1.2 * 8 * 0.75 = 43.2.
    stat.enemyDamagePerLife += s * (enemy->damage - player.defence) *
                               (enemy->critChance / 100.0f * (enemy->critMultiplier - 1.0f) + 1.0f) * turnsToKill *
                               ((100.0f - player.evasion) / 100.0f);
    stat.experienceFromEnemies += s * enemy->experienceReward;
    stat.goldFromEnemies += s * enemy->goldReward;
    weightSum += s;
  }
  // Without any enemy on the floor the enemy figures have no meaning; they stay 0 rather than NaN.
  if (weightSum > 0.0f) {
    // The first two become averages per enemy, while experience and gold become floor totals: a
    // weighted sum of 30 over weight 3 with 2 expected enemies gives 20.
    stat.enemyTurnsToKill /= weightSum;
    stat.enemyDamagePerLife /= weightSum;
    stat.experienceFromEnemies = stat.enemiesNum * stat.experienceFromEnemies / weightSum;
    stat.goldFromEnemies = stat.enemiesNum * stat.goldFromEnemies / weightSum;
  } else {
    stat.enemyTurnsToKill = stat.enemyDamagePerLife = stat.experienceFromEnemies = stat.goldFromEnemies = 0.0f;
  }
  stat.foodPerRoom = stat.levelSize != 0.0f ? stat.foodFromRooms / stat.levelSize : 0.0f;
  // The totals come last because the enemy figures were only weighted sums until the division
  // above.
  stat.totalExperience = stat.experienceFromEnemies + stat.experienceFromRevealedRooms;
  stat.totalValue = stat.lootValue + stat.goldFromEnemies + stat.goldFromRooms;
  return stat;
}

// -------------------------------------------------------------------------------------------- LevelInfo

LevelDescription& LevelInfo::Description(int32_t seed) {
  // A generator of its own, seeded per floor: picking the variation never shifts a run's draws.
  platform::Random random(number == 0 ? 0 : seed / number);
  // The result is used as an index unchecked, so the list must not be empty and Range must leave
  // out its upper end.
  const int32_t index = random.Range(0, static_cast<int32_t>(levelVariations.size()));
  // A reference into the list: it dangles once levelVariations is resized or replaced.
  return levelVariations[static_cast<size_t>(index)];
}

void LevelInfo::UpdateLevelStats(LevelGenerator& generator, int32_t samples) {
  if (!LevelTemplates::Instance()) {
    spdlog::error("START GAME FIRST!");
    return;
  }
  for (auto& variation : levelVariations) variation.UpdateLevelStats(generator, number, samples);
  spdlog::info("Level {} median value is calculated", number);
}

// Goes on after a failure, so one call logs an error for every variation that fails. An empty list
// counts as valid.
bool LevelInfo::ValidateInfo() const {
  bool allValid = true;
  for (const auto& variation : levelVariations) {
    if (variation.ValidateStats(number)) {
      spdlog::info("OK.");
    } else {
      allValid = false;
    }
  }
  return allValid;
}

// Averages the variations with equal weight. The player's figures are an input, read from
// levelStats, and levelStats is written only at the end, so a failed variation leaves the earlier
// result untouched.
bool LevelInfo::CalculateStats(const CardGame& game) {
  if (levelVariations.empty()) return false;
  LevelStat sum;
  for (const auto& variation : levelVariations) {
    const auto stat = variation.CalculateStats(number, levelStats.playerStat, game);
    if (!stat) return false;
    sum = sum + *stat;
  }
  LevelStat result = sum / static_cast<float>(levelVariations.size());
  result.totalCardsNumber = 0.0f;
  // Summed before the rounding below, so the rounding errors of single entries do not pile up in
  // the total.
  for (const auto& entry : result.lootNumber.values) result.totalCardsNumber += entry.value;
  // The operators below do not carry the player's figures; without this line the next call would
  // lose its input.
  result.playerStat = levelStats.playerStat;
  for (auto& entry : result.lootNumber.values) entry.value = RoundTo3(entry.value);
  for (auto& entry : result.lootCategoryNumber.values) entry.value = RoundTo3(entry.value);
  levelStats = result;
  return true;
}

// -------------------------------------------------------------------------------------------- LevelStat

LevelStat operator+(const LevelStat& a, const LevelStat& b) {
  // A field added to LevelStat must be added to both operators, or it drops out of the average.
  LevelStat r;
  r.enemiesNum = a.enemiesNum + b.enemiesNum;
  r.experienceFromEnemies = a.experienceFromEnemies + b.experienceFromEnemies;
  r.experienceFromRevealedRooms = a.experienceFromRevealedRooms + b.experienceFromRevealedRooms;
  r.enemyTurnsToKill = a.enemyTurnsToKill + b.enemyTurnsToKill;
  r.enemyDamagePerLife = a.enemyDamagePerLife + b.enemyDamagePerLife;
  r.totalExperience = a.totalExperience + b.totalExperience;
  r.goldFromEnemies = a.goldFromEnemies + b.goldFromEnemies;
  r.lootValue = a.lootValue + b.lootValue;
  r.goldFromRooms = a.goldFromRooms + b.goldFromRooms;
  r.totalValue = a.totalValue + b.totalValue;
  r.levelSize = a.levelSize + b.levelSize;
  r.foodFromRooms = a.foodFromRooms + b.foodFromRooms;
  r.foodPerRoom = a.foodPerRoom + b.foodPerRoom;
  r.lootNumber = a.lootNumber + b.lootNumber;
  r.lootCategoryNumber = a.lootCategoryNumber + b.lootCategoryNumber;
  return r;
}

// The divisor must not be 0; LevelInfo::CalculateStats makes sure of it by returning early on an
// empty list.
LevelStat operator/(const LevelStat& a, float x) {
  LevelStat r;
  r.enemiesNum = a.enemiesNum / x;
  r.experienceFromEnemies = a.experienceFromEnemies / x;
  r.experienceFromRevealedRooms = a.experienceFromRevealedRooms / x;
  r.enemyTurnsToKill = a.enemyTurnsToKill / x;
  r.enemyDamagePerLife = a.enemyDamagePerLife / x;
  r.totalExperience = a.totalExperience / x;
  r.goldFromEnemies = a.goldFromEnemies / x;
  r.lootValue = a.lootValue / x;
  r.goldFromRooms = a.goldFromRooms / x;
  r.totalValue = a.totalValue / x;
  r.levelSize = a.levelSize / x;
  r.foodFromRooms = a.foodFromRooms / x;
  // An average of ratios, not a ratio of averages: 5 food in 10 rooms and 6 in 30 give (0.5 + 0.2)
  // / 2 = 0.35, not 11 / 40 = 0.275.
  r.foodPerRoom = a.foodPerRoom / x;
  r.lootNumber = a.lootNumber / x;
  r.lootCategoryNumber = a.lootCategoryNumber / x;
  return r;
}

}  // namespace cryptmoor
