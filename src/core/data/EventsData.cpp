/*
 * Starts a run's statistics from the four values fixed at its beginning; the other fields keep
 * their header defaults.
 */
#include "core/data/EventsData.h"

namespace cryptmoor {

std::shared_ptr<EventsData> EventsData::Create(HeroType heroType, Difficulty difficulty, bool isDailyChallenge,
                                               int32_t seed) {
  auto data = std::make_shared<EventsData>();
  data->heroType = heroType;
  data->difficulty = difficulty;
  data->isDailyChallenge = isDailyChallenge;
  data->seed = seed;
  return data;
}

}  // namespace cryptmoor
