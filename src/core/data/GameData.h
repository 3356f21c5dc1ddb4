#pragma once
// The run snapshot: the root of everything a save file holds.
#include <cstdint>
#include <memory>
#include <vector>
#include "core/Enums.h"
#include "core/data/BattleData.h"
#include "core/data/EventsTrackerData.h"
#include "core/IData.h"
#include "core/data/LevelData.h"
#include "core/data/PlayerData.h"
#include "core/data/UIData.h"

namespace cryptmoor {

struct GameData : IData {
  int32_t currentLevel = 0;
  int32_t seed = 0;
  int32_t turnNumber = 0;
  Difficulty difficulty = Difficulty::Regular;
  std::shared_ptr<PlayerData> player;
  std::shared_ptr<BattleData> battleData;
  std::vector<std::shared_ptr<LevelData>> levelsData;  // every floor visited, in the order first visited
  std::shared_ptr<UIData> uiData;
  std::shared_ptr<EventsTrackerData> eventsTracker;

  // A new run's snapshot. The daily flag is kept only in the statistics.
  static std::shared_ptr<GameData> Create(Difficulty difficulty, std::shared_ptr<PlayerData> player,
                                          HeroType heroType, int32_t seed, bool isDailyChallenge);
};

}  // namespace cryptmoor
