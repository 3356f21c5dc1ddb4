/*
 * Drives the target into the room behind it. TryExecute checks the way out, Execute resolves
 * success, and Land runs once the roar's perform time is over. Land then starts a second delay for
 * the flight, so with a roar of 1.0 and a retreat of 0.5 the target changes rooms after 1.5.
 */
#include "characters/RoarSkill.h"

#include "characters/Character.h"
#include "characters/CharacterCatalog.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterRoom.h"
#include "characters/IStatsSink.h"
#include "core/Utility.h"

namespace cryptmoor {

RoarSkill::RoarSkill(const ActiveSkillInfo& definition, int32_t level, const ActiveSkillInfo* retreat)
    : ActiveSkill(definition, level), retreatSkillInfo(retreat) {
  if (!retreatSkillInfo) {
    retreatSkillInfo = CharacterCatalog::GetActiveSkillInfo(SkillType::Retreat);
  }
}

bool RoarSkill::TryExecute(Character& executor, Character& target, std::string& errorMessage) {
  if (!ActiveSkill::TryExecute(executor, target, errorMessage)) return false;
  // Room and direction come from the target, since it is the one that flees.
  CharacterRoom* room = target.LocationRoom();
  Cell behind = target.CellBehind();
  CharacterRoom* behindRoom = room ? room->RoomAt(behind) : nullptr;
  if (!room || !behindRoom || !room->IsConnected(behind)) {
    errorMessage = Utility::LocalizedText("SKILL_CAPTION_NO_ROOM_BEHIND_ENEMY");
    return false;
  }
  if (behindRoom->Type() == RoomType::Unknown && skillLevel == 1) {
    errorMessage = Utility::LocalizedText("SKILL_CAPTION_TARGET_ROOM_IS_UNKNOWN");
    return false;
  }
  // The player cannot drive a target into an occupied room.
  if (behindRoom->HasCharacter() && executor.IsPlayer()) {
    errorMessage = Utility::LocalizedText("SKILL_CAPTION_TARGET_ROOM_HAS_ENEMY");
    return false;
  }
  const Character* occupant = behindRoom->Occupant();
  // Other executors can, provided the occupant is hostile; this refusal leaves errorMessage as it
  // was.
  if (!executor.IsPlayer() && behindRoom->HasCharacter() && !(occupant && occupant->IsHostile())) return false;
  return true;
}

bool RoarSkill::Execute(Character& executor, Character& target) {
  CharacterGame& game = executor.Game();
  executor.characterVisuals.ShowRoar();
  // Roar and sound start before the outcome is known, so both outcomes begin alike.
  game.PlaySound(info->successSound);
  bool success = ActiveSkill::Execute(executor, target);
  if (success) {
    // The skill itself is captured along with both characters, so all three must still exist when
    // the delay ends.
    executor.Delay(PerformTime(), [this, &executor, &target] { Land(executor, target); });
    IStatsSink* stats = game.Stats();
    if (stats && executor.IsPlayer()) stats->OnSuccessfullRoar();
  } else {
    executor.Delay(PerformTime(), [this, &executor, &target] {
      target.characterVisuals.ShowMessage(Utility::LocalizedText("FAIL"), false, 0.0f, 0);
      WriteBattle(executor.Game(), info->SkillFailLanguageKey(), {executor.LocalizedName(), target.LocalizedName()},
                  ReverseKind(executor), 0.0f);
    });
  }
  return success;
}

void RoarSkill::Land(Character& executor, Character& target) {
  CharacterRoom* room = target.LocationRoom();
  if (!room) return;
  // The way out is worked out afresh here, from where the target stands when the roar ends.
  Cell behind = target.CellBehind();
  CharacterRoom* destination = room->RoomAt(behind);
  if (skillLevel >= 2 && destination && destination->Type() == RoomType::Unknown)
    destination = room->RevealUnknownRoom(behind);
  WriteBattle(executor.Game(), info->SkillSuccessLanguageKey(), {executor.LocalizedName(), target.LocalizedName()},
              KindByExecutor(executor), 0.0f);
  target.characterVisuals.ShowRetreat();
  // Without retreat info the flight takes no time and the move is queued with a zero delay.
  float flight = retreatSkillInfo ? retreatSkillInfo->performTime : 0.0f;
  target.Delay(flight, [&target, destination] {
    if (destination) target.TryMove(destination, true);
  });
}

}  // namespace cryptmoor
