/*
 * Applies a drink in two stages. Execute adds the hangover, locks movement and starts Stagger,
 * which teleports the drinker partway through the effect and then unlocks movement. The
 * achievement, popup and camera calls do not wait for that sequence.
 */
#include "cards/AlcoholAction.h"

#include "cards/CardGame.h"
#include "cards/ItemUser.h"
#include "platform/Scheduler.h"

namespace cryptmoor {

namespace {

void Teleport(ItemUser& executor, CardGame& game) {
  game.TeleportToRandomRoom(executor);
  if (executor.IsPlayer()) game.CenterCameraOnPlayerRoom();
}

platform::Sequence Stagger(ItemUser& executor, CardGame& game) {
  co_await platform::Wait(AlcoholAction::TELEPORT_DELAY);
  Teleport(executor, game);
  // The remainder after the teleport: 1.4 - 0.8 = 0.6 seconds, so the lock lasts the whole effect.
  co_await platform::Wait(AlcoholAction::EFFECT_DURATION - AlcoholAction::TELEPORT_DELAY);
  executor.SetMovementLocked(false);
}

}  // namespace

bool AlcoholAction::Execute(ItemUser& executor, CardGame& game) const {
  WriteUsedItemMessage(executor, game);
  if (executor.IsPlayer()) game.CenterCameraOnPlayerRoom();
  executor.AddStatus(StatusType::Hangover);
  executor.SetMovementLocked(true);
  // The character's own sequence owner comes first; the game's is the fallback.
  platform::SequenceOwner* owner = executor.Sequences() ? executor.Sequences() : game.Sequences();
  if (owner) {
    owner->Start(Stagger(executor, game));
  } else {
    // Without a clock (a tool) the stagger happens at once.
    Teleport(executor, game);
    executor.SetMovementLocked(false);
  }
  game.UnlockAchievement(ACHIEVEMENT);
  game.HidePopups(ScreenType::GameLevel);
  game.CameraVignetteAndTwirl(EFFECT_DURATION);
  return true;
}

}  // namespace cryptmoor
