#pragma once
// What a fighter's stats popup shows, as rows: the seven stats with the aim included (a stat the aim
// changes has "* " before its title; the colour follows the sign of the stat's bonus), and the traits:
// the battle statuses that still run, then the passive skills that act in battles.
#include "core/Color.h"

#include <string>
#include <vector>

namespace cryptmoor {

class Character;

enum class StatsRowTone { Neutral, Positive, Negative };

struct StatsRow {
  std::string title;  // with ":" after a stat's name
  std::string value;  // empty for statuses and skills
  std::string picture;
  Color pictureColor;
  StatsRowTone tone = StatsRowTone::Neutral;
  bool operator==(const StatsRow&) const = default;
};

struct BattleStatsRows {
  std::string name;
  std::vector<StatsRow> stats, traits;
  bool operator==(const BattleStatsRows&) const = default;
};

// `opponent`: whose defence the damage row takes off (none: no defence).
BattleStatsRows BattleStatsOf(const Character& owner, const Character* opponent);

}  // namespace cryptmoor
