/*
 * Plays the punch, lets ActiveSkill::Execute decide whether it lands, then shows and logs the
 * outcome. Sounds, messages and log entries are given the skill's perform time as their delay,
 * while the stun itself is applied at once.
 */
#include "characters/PunchSkill.h"

#include "characters/Character.h"
#include "characters/CharacterCatalog.h"
#include "characters/CharacterGame.h"

namespace cryptmoor {

bool PunchSkill::Execute(Character& executor, Character& target) {
  executor.characterVisuals.ShowPunch();
  bool success = ActiveSkill::Execute(executor, target);
  float perform = PerformTime();
  if (success) {
    std::string sound = info->successSound;
    // The sound is captured by copy and the game by reference, so the delayed call does not depend
    // on this skill or its info still existing.
    executor.Delay(perform, [&game = executor.Game(), sound] {
      game.CameraShake(true);
      game.PlaySound(sound);
    });
    target.characterVisuals.ShowMessage(CharacterCatalog::StatusTitle(StatusType::Stunned), executor.IsPlayer(),
                                        perform, 0);
    WriteBattle(executor.Game(), info->SkillSuccessLanguageKey(), {executor.LocalizedName(), target.LocalizedName()},
                KindByExecutor(executor), perform);
    target.AddStatus(StatusType::Stunned);
  } else {
    target.characterVisuals.ShowMiss(perform);
    std::string sound = info->failSound;
    executor.Delay(perform, [&game = executor.Game(), sound] { game.PlaySound(sound); });
    WriteBattle(executor.Game(), info->SkillFailLanguageKey(), {executor.LocalizedName(), target.LocalizedName()},
                ReverseKind(executor), perform);
  }
  return success;
}

}  // namespace cryptmoor
