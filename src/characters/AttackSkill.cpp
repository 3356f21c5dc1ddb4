/*
 * Resolves a weapon hit. The outcome, damage and critical roll are worked out at once, while
 * sounds, messages, camera shake and equipment wear are scheduled for the moment the blow lands,
 * PerformTime later. The base Execute starts the cooldown and rolls against the SuccessChance
 * defined here; a miss returns early, before any damage is rolled.
 */
#include "characters/AttackSkill.h"

#include <algorithm>

#include "characters/AttackSkillInfo.h"
#include "characters/Character.h"
#include "characters/CharacterGame.h"
#include "characters/IStatsSink.h"
#include "characters/Player.h"
#include "core/Utility.h"
#include "platform/Random.h"

namespace cryptmoor {

float AttackSkill::SuccessChance(Character& executor, Character& target) {
  float chance = EvasionAdjustedChance(executor, target, true);
  // The floor applies after the clamp, so a chance of 10 becomes 25 and one of 60 stays.
  if (executor.IsPlayer() && static_cast<Player&>(executor).Target() == TargetType::Legs) {
    chance = std::max(chance, LEGS_MIN_CHANCE);
  }
  return chance;
}

bool AttackSkill::Execute(Character& executor, Character& target) {
  CharacterGame& game = executor.Game();
  // An enemy has no chosen target here and is shown striking the body.
  TargetType aim = executor.IsPlayer() ? static_cast<Player&>(executor).Target() : TargetType::Body;
  executor.characterVisuals.ShowAttack(aim);
  float perform = PerformTime();
  executor.Delay(perform, [&executor] { executor.RemoveStatus(StatusType::Blessed); });

  bool success = ActiveSkill::Execute(executor, target);
  IStatsSink* stats = game.Stats();
  if (!success) {
    std::string failSound = info->failSound;
    executor.Delay(perform, [&game = executor.Game(), failSound] { game.PlaySound(failSound); });
    WriteBattle(executor.Game(), info->SkillFailLanguageKey(), {executor.LocalizedName()}, ReverseKind(executor),
                perform);
    target.characterVisuals.ShowMiss(perform);
    if (executor.IsPlayer() && stats) stats->OnAttack(target, false, 0);
    return false;
  }

  int32_t defence = static_cast<int32_t>(target.Defence());
  // Range leaves out its upper end, so 1 is added to let the maximum be rolled: 4 to 7 calls
  // Range(4, 8).
  int32_t damage =
      executor.Game().Random().Range(executor.MinDamage(defence, true), executor.MaxDamage(defence, true) + 1);
  int32_t critRoll = executor.Game().Random().Range(0, 100);
  bool isCritical = executor.GetStat(StatType::CritChance, true, true, true, true) > static_cast<float>(critRoll);
  std::string key;
  if (isCritical) {
    // A plain ActiveSkillInfo has no critical sound, so the id then stays empty.
    const auto* attackInfo = dynamic_cast<const AttackSkillInfo*>(info);
    std::string critSound = attackInfo ? attackInfo->critSound : std::string();
    executor.Delay(perform, [&game = executor.Game(), critSound] {
      game.CameraShake(true);
      game.PlaySound(critSound);
    });
    // The cast drops the fraction: a multiplier of 1.5 on 7 gives 10.
    damage = static_cast<int32_t>(executor.GetStat(StatType::CritMultiplier, true, true, true, false) *
                                  static_cast<float>(damage));
    // Health is read before TakeDamage below, so the target must have been unhurt when struck.
    if (executor.IsPlayer() && static_cast<float>(damage) > target.MaxHealth() &&
        target.Health() >= target.MaxHealth()) {
      executor.Delay(perform, [&game = executor.Game()] { game.UnlockAchievement("megacrit"); });
    }
    target.TakeDamage(damage, perform);
    target.characterVisuals.ShowMessage(Utility::LocalizedText("CRIT") + "!", executor.IsPlayer(), perform, 1);
    key = "CONSOLE_MESSAGE_SUCCESS_CRIT";
  } else {
    std::string successSound = info->successSound;
    executor.Delay(perform, [&game = executor.Game(), successSound] {
      game.CameraShake(false);
      game.PlaySound(successSound);
    });
    target.TakeDamage(damage, perform);
    key = info->SkillSuccessLanguageKey();
  }
  WriteBattle(executor.Game(), key, {executor.LocalizedName(), std::to_string(damage), target.LocalizedName()},
              target.IsPlayer() ? ConsoleMessageType::Negative : ConsoleMessageType::Positive, perform);
  // A hero wears down weapon and ring when hitting and armour when hit; enemy gear is left alone.
  executor.Delay(perform, [&executor, &target] {
    if (executor.IsPlayer()) {
      executor.DamageEquipment(EquipmentType::Weapon, 1.0f);
      executor.DamageEquipment(EquipmentType::Ring, 1.0f);
    }
    if (target.IsPlayer()) target.DamageEquipment(EquipmentType::Armor, 1.0f);
  });
  // Reported at once, unlike the delayed effects.
  if (executor.IsPlayer() && stats) stats->OnAttack(target, true, damage);
  return true;
}

}  // namespace cryptmoor
