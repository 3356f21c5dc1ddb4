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
    executor.Delay(perform, [sound] {
      CharacterGame::Instance().CameraShake(true);
      CharacterGame::Instance().PlaySound(sound);
    });
    target.characterVisuals.ShowMessage(CharacterCatalog::StatusTitle(StatusType::Stunned), executor.IsPlayer(),
                                        perform, 0);
    WriteBattle(info->SkillSuccessLanguageKey(), {executor.LocalizedName(), target.LocalizedName()},
                KindByExecutor(executor), perform);
    target.AddStatus(StatusType::Stunned);
  } else {
    target.characterVisuals.ShowMiss(perform);
    std::string sound = info->failSound;
    executor.Delay(perform, [sound] { CharacterGame::Instance().PlaySound(sound); });
    WriteBattle(info->SkillFailLanguageKey(), {executor.LocalizedName(), target.LocalizedName()},
                ReverseKind(executor), perform);
  }
  return success;
}

}  // namespace cryptmoor
