#pragma once
// One floor of the dungeon: its number and the variations a run picks one of.
#include <cstdint>
#include <string>
#include <vector>

#include "core/JsonReader.h"
#include "level/LevelDescription.h"
#include "level/LevelStat.h"

namespace cryptmoor {

class CardGame;
class LevelGenerator;

struct LevelInfo {
  std::string id;
  int32_t number = 0;
  std::vector<LevelDescription> levelVariations;
  LevelStat levelStats;

  void Read(const JsonReader& reader);

  // The variation a run with this seed plays (LevelBalance.cpp).
  LevelDescription& Description(int32_t seed);
  // Balancing aids over every variation.
  void UpdateLevelStats(LevelGenerator& generator, int32_t samples = LevelDescription::MAX_STORED_ROOM_QUANTITIES);
  bool ValidateInfo() const;
  // False, keeping the old estimate, when a variation fails its checks.
  bool CalculateStats(const CardGame& game);
};

}  // namespace cryptmoor
