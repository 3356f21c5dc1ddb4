/*
 * Builds a new run's snapshot; floors, battle and console data stay empty for the caller to fill.
 */
#include "core/data/GameData.h"

#include <utility>

namespace cryptmoor {

std::shared_ptr<GameData> GameData::Create(Difficulty difficulty, std::shared_ptr<PlayerData> player,
                                           HeroType heroType, int32_t seed, bool isDailyChallenge) {
  auto data = std::make_shared<GameData>();
  data->difficulty = difficulty;
  data->player = std::move(player);
  data->seed = seed;
  data->eventsTracker = std::make_shared<EventsTrackerData>();
  // Seed and difficulty are stored both here and in the snapshot, so the two must agree.
  data->eventsTracker->eventsData = EventsData::Create(heroType, difficulty, isDailyChallenge, seed);
  return data;
}

}  // namespace cryptmoor
