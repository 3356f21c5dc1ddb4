#pragma once
// Headless battles between a freshly started hero and one enemy in a three-room row, on a clock that
// jumps over idle time. The hero follows a simple policy: attack, and retreat when close to death while
// the enemy is still strong. Used by the battle simulator and the benchmarks; the content catalogue
// (Spawner) must be installed.
#include <cstdint>
#include <string>
#include <vector>

#include "characters/PlayerLevel.h"
#include "core/Enums.h"

namespace cryptmoor {

class EnemyTemplate;
class PlayerTemplate;

struct BattleOutcome {
  std::string enemy;
  int32_t seed = 0;
  std::string winner;  // "hero", "enemy", or "none" when someone fled or time ran out
  int32_t rounds = 0;  // the hero's actions
  int32_t damageDealt = 0;
  int32_t damageTaken = 0;
  double seconds = 0.0;  // game time the battle took
  bool heroRetreated = false;
  int32_t enemyItemsUsed = 0;
};

class BattleSimulation {
 public:
  // Game time after which an unfinished battle is called off.
  static constexpr double TIME_LIMIT_SECONDS = 3600.0;
  static constexpr float HERO_RETREAT_HEALTH = 0.15f;

  static BattleOutcome Run(const PlayerTemplate& hero, const EnemyTemplate& enemy, Difficulty difficulty,
                           int32_t seed, const std::vector<PlayerLevel>* playerLevels = nullptr);
};

}  // namespace cryptmoor
