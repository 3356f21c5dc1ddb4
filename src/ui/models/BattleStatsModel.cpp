/*
 * Builds a snapshot of a fighter's name, stat lines and traits as text, pictures and tones. Each
 * stat line pairs a value formatted by the caller with a marker and tone worked out from the
 * owner's stats. The opponent affects only the damage range, through its defence.
 */
#include "ui/models/BattleStatsModel.h"

#include "characters/Character.h"
#include "characters/CharacterStatus.h"
#include "characters/SkillInfo.h"
#include "characters/StatusInfo.h"
#include "core/EnumNames.h"
#include "core/GameText.h"
#include "core/Utility.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace cryptmoor {

namespace {

StatsRowTone ToneOf(float bonus) {
  return bonus > 0 ? StatsRowTone::Positive : bonus < 0 ? StatsRowTone::Negative : StatsRowTone::Neutral;
}

std::string Upper(std::string_view name) {
  std::string out(name);
  // The cast to unsigned char is needed because toupper is undefined for negative char values
  // other than EOF.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

StatsRow StatRow(const Character& owner, StatType type, std::string value) {
  // The two calls differ only in the last flag, so the difference is what that flag adds. With 70
  // against 85 it is -15, and any nonzero result puts the star before the title. The tone comes
  // separately from the stat's bonus.
  const float aimed = owner.GetStat(type, true, true, true, true) - owner.GetStat(type, true, true, true, false);
  StatsRow row;
  row.title = (aimed != 0 ? "* " : "") + Utility::LocalizedText(Upper(EnumName(type))) + ":";
  row.value = std::move(value);
  row.tone = ToneOf(owner.GetStatBonus(type, true, true, true, true));
  return row;
}

StatsRow StatusRow(const CharacterStatus& status) {
  const StatusInfo& info = status.Info();
  StatsRow row;
  row.title = Utility::LocalizedText(info.NameLanguageKey());
  if (!info.isPermanent) row.title += " (" + std::to_string(status.currentDuration) + ")";
  row.picture = info.pic;
  row.pictureColor = info.picColor;
  return row;
}

}  // namespace

BattleStatsRows BattleStatsOf(const Character& owner, const Character* opponent) {
  const GameText text;
  BattleStatsRows rows;
  rows.name = owner.LocalizedName();
  // The fraction is cut off, so a defence of 12.7 counts as 12. Without an opponent the damage is
  // worked out against 0.
  const int32_t defence = opponent ? static_cast<int32_t>(opponent->Defence()) : 0;
  auto stat = [&](StatType type) { return owner.GetStat(type, true, true, true, true); };
  // Rounding up keeps a fighter with 0.2 health from showing 0, and negative health shows as 0.
  const int health = std::max(0, static_cast<int>(std::ceil(owner.Health())));
  rows.stats.push_back(
      StatRow(owner, StatType::MaxHealth, std::to_string(health) + " / " + text.Decimal(owner.MaxHealth(), "0")));
  rows.stats.push_back(StatRow(
      owner, StatType::Damage,
      std::to_string(owner.MinDamage(defence, true)) + " - " + std::to_string(owner.MaxDamage(defence, true))));
  rows.stats.push_back(StatRow(owner, StatType::Accuracy, text.Decimal(stat(StatType::Accuracy), "0.##") + "%"));
  rows.stats.push_back(
      StatRow(owner, StatType::CritMultiplier, text.Decimal(stat(StatType::CritMultiplier), "0.00")));
  // Clamped before the fraction is cut, so 130 shows as 100% and 37.9 as 37%. Accuracy and evasion
  // are written without a clamp here.
  rows.stats.push_back(
      StatRow(owner, StatType::CritChance,
              std::to_string(static_cast<int>(std::clamp(stat(StatType::CritChance), 0.0f, 100.0f))) + "%"));
  rows.stats.push_back(StatRow(owner, StatType::Defence, text.Decimal(stat(StatType::Defence), "0.##")));
  rows.stats.push_back(StatRow(owner, StatType::Evasion, text.Decimal(stat(StatType::Evasion), "0.##") + "%"));
  // Statuses go in before the passive skills, and decayed ones are left out.
  for (const CharacterStatus* status : owner.BattleStatuses())
    if (!status->IsDecayed()) rows.traits.push_back(StatusRow(*status));
  for (const SkillInfo* skill : owner.GetPassiveSkillsInfo(true)) {
    StatsRow row;
    row.title = Utility::LocalizedText(skill->NameLanguageKey());
    row.picture = skill->pic;
    row.pictureColor = skill->picColor;
    rows.traits.push_back(std::move(row));
  }
  return rows;
}

}  // namespace cryptmoor
