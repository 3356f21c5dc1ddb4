/*
 * Runs the shared part of a battle skill: level lookup, cooldown and the success roll. A
 * subclass's Execute calls the base one to start the cooldown and learn whether to go on, and may
 * replace SuccessChance, which the base calls virtually.
 */
#include "characters/ActiveSkill.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterGame.h"
#include "characters/IStatsSink.h"
#include "platform/Random.h"

namespace cryptmoor {

ActiveSkill::ActiveSkill(const ActiveSkillInfo& definition, int32_t level) : skillLevel(level), info(&definition) {}

namespace {
// Levels count from 1, so level 1 reads index 0; outside the range the getters fall back to 0.
const SkillLevel* LevelEntry(const ActiveSkillInfo& info, int32_t level) {
  if (level < 1 || level > info.MaxLevel()) return nullptr;
  return &info.skillLevels[static_cast<size_t>(level - 1)];
}
}  // namespace

int32_t ActiveSkill::CoolDown() const {
  const SkillLevel* entry = LevelEntry(*info, skillLevel);
  return entry ? entry->coolDown : 0;
}

float ActiveSkill::SkillChance() const {
  const SkillLevel* entry = LevelEntry(*info, skillLevel);
  return entry ? entry->successChance : 0.0f;
}

bool ActiveSkill::TryExecute(Character& /*executor*/, Character& /*target*/, std::string& errorMessage) {
  errorMessage.clear();
  // The second test keeps a skill without cooldown usable, since Execute leaves its counter at 1.
  return currentCoolDown == 0 || CoolDown() == 0;
}

float ActiveSkill::EvasionAdjustedChance(Character& executor, Character& target, bool includeTargetBonus) {
  float chance = SkillChance();
  if (info->isAffectedByEvasion) {
    float evasion = target.Evasion();
    bool withWeapon = includeTargetBonus || info->isAffectedByWeaponAccuracy;
    float accuracy = executor.GetStat(StatType::Accuracy, true, withWeapon, true, includeTargetBonus);
    // With a chance of 100, evasion 20 and accuracy 80, 20 / 0.8 gives 25 and the result is 75.
    chance *= (100.0f - evasion / (accuracy / 100.0f)) / 100.0f;
  }
  return std::clamp(chance, 0.0f, 100.0f);
}

float ActiveSkill::SuccessChance(Character& executor, Character& target) {
  return EvasionAdjustedChance(executor, target, false);
}

bool ActiveSkill::Execute(Character& executor, Character& target) {
  // The cooldown starts before the roll, so a failed try costs it too.
  SetCurrentCoolDown(CoolDown() + 1);
  int32_t roll = executor.Game().Random().Range(0, 100);
  // The strict comparison makes a chance of 0 fail even on a roll of 0.
  bool success = SuccessChance(executor, target) > static_cast<float>(roll);
  // Attacks are left out here because AttackSkill reports them through OnAttack.
  if (success && Type() != SkillType::Attack && executor.IsPlayer()) {
    if (IStatsSink* stats = executor.Game().Stats()) stats->OnUseActiveSkill(Type());
  }
  return success;
}

ConsoleMessageType ActiveSkill::KindByExecutor(const Character& executor) {
  return executor.IsPlayer() ? ConsoleMessageType::Positive : ConsoleMessageType::Negative;
}

ConsoleMessageType ActiveSkill::ReverseKind(const Character& executor) {
  return executor.IsPlayer() ? ConsoleMessageType::Negative : ConsoleMessageType::Positive;
}

void ActiveSkill::WriteBattle(CharacterGame& game, const std::string& key, std::vector<std::string> args,
                              ConsoleMessageType type, float delay) const {
  game.WriteConsole(ConsoleType::Battle, ConsoleMessage(key, std::move(args), type), delay);
}

}  // namespace cryptmoor
