/*
 * Moves the executor into the room behind it. TryExecute checks that this room exists, is
 * connected and may be entered; Execute then resolves success through ActiveSkill::Execute and
 * schedules the move for the end of the perform time. Execute finds the room again by itself, as
 * nothing is passed on from the check.
 */
#include "characters/RetreatSkill.h"

#include "characters/Character.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterRoom.h"
#include "characters/IStatsSink.h"
#include "core/Utility.h"

namespace cryptmoor {

bool RetreatSkill::TryExecute(Character& executor, Character& target, std::string& errorMessage) {
  if (!ActiveSkill::TryExecute(executor, target, errorMessage)) return false;
  CharacterRoom* room = executor.LocationRoom();
  Cell behind = executor.CellBehind();
  CharacterRoom* behindRoom = room ? room->RoomAt(behind) : nullptr;
  // The null tests come first so that IsConnected is called on a real room.
  if (!room || !behindRoom || !room->IsConnected(behind)) {
    errorMessage = Utility::LocalizedText("SKILL_CAPTION_NO_ROOM_BEHIND_ENEMY");
    return false;
  }
  // Level 1 stops at an unknown room; from level 2 it passes here and Execute reveals it.
  if (behindRoom->Type() == RoomType::Unknown && skillLevel == 1) {
    errorMessage = Utility::LocalizedText("SKILL_CAPTION_TARGET_ROOM_IS_UNKNOWN");
    return false;
  }
  // An occupied room stops other executors but not the player.
  if (behindRoom->HasCharacter() && !executor.IsPlayer()) {
    errorMessage = Utility::LocalizedText("SKILL_CAPTION_TARGET_ROOM_HAS_ENEMY");
    return false;
  }
  return true;
}

bool RetreatSkill::Execute(Character& executor, Character& target) {
  CharacterGame& game = executor.Game();
  bool success = ActiveSkill::Execute(executor, target);
  if (!success) {
    game.PlaySound(info->failSound);
    executor.characterVisuals.ShowMessage(Utility::LocalizedText("FAIL"), false, 0.0f, 0);
    WriteBattle(executor.Game(), info->SkillFailLanguageKey(), {executor.LocalizedName()}, ReverseKind(executor),
                0.0f);
    return false;
  }
  CharacterRoom* room = executor.LocationRoom();
  Cell behind = executor.CellBehind();
  CharacterRoom* behindRoom = room ? room->RoomAt(behind) : nullptr;
  // The pointer is replaced by the revealed room, so the delayed move below targets that one and
  // not the unknown room.
  if (skillLevel >= 2 && behindRoom && behindRoom->Type() == RoomType::Unknown && room) {
    behindRoom = room->RevealUnknownRoom(behind);
  }
  game.PlaySound(info->successSound);
  executor.characterVisuals.ShowRetreat();
  WriteBattle(executor.Game(), info->SkillSuccessLanguageKey(), {executor.LocalizedName()}, KindByExecutor(executor),
              PerformTime());
  // The destination is fixed now, but the executor is held by reference and must still exist when
  // the delay ends.
  executor.Delay(PerformTime(), [&executor, behindRoom] {
    if (behindRoom) executor.TryMove(behindRoom, true);
    IStatsSink* stats = executor.Game().Stats();
    if (stats && executor.IsPlayer()) stats->OnRetreatFromBattle();
  });
  return true;
}

}  // namespace cryptmoor
