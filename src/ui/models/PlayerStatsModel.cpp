/*
 * Formats a character's numbers into the rows of the stats popup. StatRows reads each stat and its
 * bonuses from the owner and passes the value through StatValue to StatText, which alone decides
 * how each kind of stat is written. Of calls StatRows without the target bonus and adds the hero's
 * own rows, statuses and skill pictures around it. Nothing is kept between calls; each one returns
 * a new result.
 */
#include "ui/models/PlayerStatsModel.h"

#include "characters/CharacterStatus.h"
#include "characters/Player.h"
#include "characters/SkillInfo.h"
#include "core/GameText.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/content/ContentSet.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor {

namespace {

// The cast drops the fraction, so callers that want rounding up apply ceil first.
std::string Whole(float value) {
  return std::to_string(static_cast<int64_t>(value));
}

std::string StatValue(const Character& owner, StatType type, const Character* opponent, bool target) {
  // The opponent matters only for the damage range, and its defence is cut to a whole number; no
  // opponent counts as 0.
  const int32_t defence = opponent ? static_cast<int32_t>(opponent->Defence()) : 0;
  return PlayerStatsModel::StatText(type, owner.GetStat(type, true, true, true, target), owner.Health(),
                                    owner.MinDamage(defence, target), owner.MaxDamage(defence, target));
}

}  // namespace

std::string PlayerStatsModel::StatText(StatType type, float value, float health, int32_t minDamage,
                                       int32_t maxDamage) {
  const GameText text;
  switch (type) {
    // Health is rounded up so that a living hero with 0.3 left shows 1 and not 0; below zero it
    // shows 0. The maximum is not rounded here.
    case StatType::MaxHealth: return Whole(std::max(0.0f, std::ceil(health))) + " / " + text.Shortest(value);
    case StatType::Damage: return std::to_string(minDamage) + " - " + std::to_string(maxDamage);
    case StatType::Accuracy:
    case StatType::Evasion: return text.Decimal(value, "0.##") + "%";
    case StatType::CritMultiplier: return text.Decimal(value, "0.00");
    // Clamped first, then cut: 130 shows "100%" and 99.9 shows "99%".
    case StatType::CritChance: return Whole(std::clamp(value, 0.0f, 100.0f)) + "%";
    default: return text.Shortest(value);
  }
}

std::vector<UIRow> PlayerStatsModel::StatRows(const Character& owner, const Character* opponent,
                                              bool includeTargetBonus) {
  std::vector<UIRow> rows;
  for (StatType type : {StatType::MaxHealth, StatType::Damage, StatType::Accuracy, StatType::CritMultiplier,
                        StatType::CritChance, StatType::Defence, StatType::Evasion}) {
    const float bonus = owner.GetStatBonus(type, true, true, true, includeTargetBonus);
    // Asks for the bonus again with only the target flag on, which separates the target's share
    // from the total in the line above.
    const float targetBonus = includeTargetBonus ? owner.GetStatBonus(type, false, false, false, true) : 0.0f;
    rows.push_back(UIRow::Stat(Utility::LocalizedText(TermKeys::StatName(type)),
                               StatValue(owner, type, opponent, includeTargetBonus), bonus, targetBonus));
  }
  return rows;
}

PlayerStatsModel PlayerStatsModel::Of(const Player& player, const Character* opponent, const ContentSet& content) {
  const GameText text;
  PlayerStatsModel model;
  model.title = player.LocalizedName();
  // At the top level there is no next level whose experience could be looked up, so the row shows
  // a sign instead.
  const bool topLevel = player.Level() >= player.MaxLevel();
  const std::string experience = topLevel ? "∞"
                                          : text.Shortest(player.Experience()) + " / " +
                                                std::to_string(player.LevelExperience(player.Level() + 1));
  auto row = [](const std::string& key, const std::string& value) {
    return UIRow::Text(Utility::LocalizedText(key), value, ConsoleMessageType::Regular, true);
  };
  model.playerRows = {
      row("LEVEL", std::to_string(player.Level())),
      row("EXPERIENCE", experience),
      row("HUNGER", Whole(std::ceil(player.Hunger())) + " / " + text.Shortest(player.MaxHunger())),
      row("LUCK", text.Shortest(player.Luck()) + "%"),
      row("CAPACITY", text.Shortest(player.Capacity())),
  };
  model.statRows = StatRows(player, opponent, false);
  for (const CharacterStatus* status : player.LevelStatuses()) {
    model.statusRows.push_back(UIRow::Status(*status));
    // One enabled status is enough to show the block; the rows of disabled ones are added all the
    // same.
    model.statusesShown |= model.statusRows.back().enabled;
  }
  for (const LearnedSkill& learned : player.GetSkills(false)) {
    for (const auto& info : content.skillsInfo) {
      if (info->type != learned.type) continue;
      // Adds one picture per level, so a skill at level 3 appears three times in a row.
      for (int32_t i = 0; i < learned.level; ++i) model.skills.push_back({info->pic, info->picColor});
    }
  }
  return model;
}

}  // namespace cryptmoor
