#pragma once
// The player stats popup's content: the hero's name, the player block (level, experience, food, luck,
// capacity), the seven stat rows, the level statuses and one small picture per learned skill level. The
// stat rows are shared with the battle's stats popup, which adds the targeting stage.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "ui/models/UIRow.h"

namespace cryptmoor {

class Character;
class ContentSet;
class Player;

struct SkillPicture {
  std::string picture;
  Color color;
};

struct PlayerStatsModel {
  std::string title;
  std::vector<UIRow> playerRows;
  std::vector<UIRow> statRows;
  std::vector<UIRow> statusRows;  // decayed statuses are present but not enabled
  bool statusesShown = false;     // the block is hidden when no status is left
  std::vector<SkillPicture> skills;

  // `opponent` is the enemy whose defence the damage row is taken against (none: 0).
  static PlayerStatsModel Of(const Player& player, const Character* opponent, const ContentSet& content);
  // A stat's value as its row shows it: "41 / 110", "6 - 9", "72.46%", "1.50", "100%" (critical chance is
  // clamped and cut to a whole number), "3".
  static std::string StatText(StatType type, float value, float health, int32_t minDamage, int32_t maxDamage);
  // MaxHealth, Damage, Accuracy, CritMultiplier, CritChance, Defence, Evasion, in that order.
  static std::vector<UIRow> StatRows(const Character& owner, const Character* opponent, bool includeTargetBonus);
};

}  // namespace cryptmoor
