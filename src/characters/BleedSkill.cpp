/*
 * Puts the Bleeding status on a target. TryExecute decides whether the skill may be used and fills
 * in the error text; Execute takes the outcome from ActiveSkill::Execute and plays it out, timing
 * the shake and sounds by PerformTime.
 */
#include "characters/BleedSkill.h"

#include "characters/Character.h"
#include "characters/CharacterCatalog.h"
#include "characters/CharacterGame.h"
#include "core/Utility.h"

namespace cryptmoor {

bool BleedSkill::TryExecute(Character& executor, Character& target, std::string& errorMessage) {
  if (!ActiveSkill::TryExecute(executor, target, errorMessage)) return false;
  if (target.HasSkill(SkillType::Undead)) {
    errorMessage = Utility::LocalizedText("SKILL_CAPTION_ENEMY_IS_UNDEAD");
    return false;
  }
  return true;
}

bool BleedSkill::Execute(Character& executor, Character& target) {
  executor.characterVisuals.ShowAttack(TargetType::Body);
  bool success = ActiveSkill::Execute(executor, target);
  float perform = PerformTime();
  if (success) {
    std::string sound = info->successSound;
    // The sound name is copied and the game held by reference, so the delayed call needs nothing
    // from this skill when it fires.
    executor.Delay(perform, [&game = executor.Game(), sound] {
      game.CameraShake(false);
      game.PlaySound(sound);
    });
    target.characterVisuals.ShowMessage(CharacterCatalog::StatusTitle(StatusType::Bleeding), executor.IsPlayer(),
                                        perform, 0);
    WriteBattle(executor.Game(), info->SkillSuccessLanguageKey(), {executor.LocalizedName(), target.LocalizedName()},
                KindByExecutor(executor), 0.0f);
    // The status lands at once, while the shake and sound wait for the perform time;
    // Character::AddStatus re-spawns a bleed already there instead of stacking a second.
    target.AddStatus(StatusType::Bleeding);
    if (executor.IsPlayer()) executor.DamageEquipment(EquipmentType::Weapon, 1.0f);
  } else {
    target.characterVisuals.ShowMiss(perform);
    std::string sound = info->failSound;
    executor.Delay(perform, [&game = executor.Game(), sound] { game.PlaySound(sound); });
    WriteBattle(executor.Game(), info->SkillFailLanguageKey(), {executor.LocalizedName()}, ReverseKind(executor),
                perform);
  }
  return success;
}

}  // namespace cryptmoor
