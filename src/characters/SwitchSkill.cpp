/*
 * Plays the switch animation and sound for both fighters, lets ActiveSkill::Execute decide the
 * outcome, and hands the visible consequences to a delay of the same length as the animation. The
 * caller gets the result at once, before the delayed step has swapped anyone.
 */
#include "characters/SwitchSkill.h"

#include "characters/Character.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterRoom.h"
#include "characters/IStatsSink.h"
#include "core/Utility.h"

namespace cryptmoor {

bool SwitchSkill::Execute(Character& executor, Character& target) {
  CharacterGame& game = executor.Game();
  float perform = PerformTime();
  executor.characterVisuals.ShowSwitch(perform);
  target.characterVisuals.ShowSwitch(perform);
  game.PlaySound(info->successSound);
  bool success = ActiveSkill::Execute(executor, target);
  if (success) {
    IStatsSink* stats = game.Stats();
    if (stats && executor.IsPlayer()) stats->OnSuccessfulSwitch();
    // Copied so that the delayed step uses the level held at the time of the cast.
    int32_t level = skillLevel;
    executor.Delay(perform, [&executor, &target, level] {
      // The room is looked up when the delay runs, and without one the swap is skipped.
      if (CharacterRoom* room = executor.LocationRoom()) room->SwitchCharacters();
      if (level >= 2) target.AddStatus(StatusType::Stunned, 1);
    });
    WriteBattle(executor.Game(), info->SkillSuccessLanguageKey(), {executor.LocalizedName(), target.LocalizedName()},
                KindByExecutor(executor), perform);
  } else {
    // The lambda keeps its own copy of the sound name, so it needs neither this skill nor its info
    // later.
    std::string sound = info->failSound;
    executor.Delay(perform, [&game = executor.Game(), sound] { game.PlaySound(sound); });
    target.characterVisuals.ShowMessage(Utility::LocalizedText("FAIL"), !executor.IsPlayer(), perform, 0);
    WriteBattle(executor.Game(), info->SkillFailLanguageKey(), {executor.LocalizedName(), target.LocalizedName()},
                ReverseKind(executor), perform);
  }
  return success;
}

}  // namespace cryptmoor
