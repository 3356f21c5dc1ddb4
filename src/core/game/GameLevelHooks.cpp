/*
 * Gives rooms and floors their view of the running game, forwarding to the manager, the battle and
 * the screen controller and keeping no state beyond the pointers set at creation and by Attach.
 * Most calls go through Manager(), so a manager must be attached before a floor uses them.
 */
#include "core/game/GameLevelHooks.h"

#include "characters/Enemy.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "online/EventsTracker.h"

namespace cryptmoor {

GameLevelHooks::GameLevelHooks(Game& game) : game(game) {
  scheduler = &game.time.scheduler;
}

Player* GameLevelHooks::Hero() const {
  return Manager().GetPlayer();
}
Level* GameLevelHooks::CurrentLevel() const {
  return Manager().CurrentLevel();
}

// The token is the handle for unsubscribing. DestroyCurrentLevel clears the whole event, so a
// subscription does not outlast its floor.
LevelTurnEvent::Token GameLevelHooks::SubscribeLevelTurn(std::function<void()> callback) {
  return Manager().Turns().OnLevelTurnWasMade().Subscribe(std::move(callback));
}

void GameLevelHooks::UnsubscribeLevelTurn(LevelTurnEvent::Token token) {
  Manager().Turns().OnLevelTurnWasMade().Unsubscribe(token);
}

void GameLevelHooks::SelectRoom(Room& room) {
  Manager().SelectRoom(room);
}
bool GameLevelHooks::IsPlayingMoveAnimation() const {
  return Manager().isPlayingMoveAnimation;
}
void GameLevelHooks::SetPlayingMoveAnimation(bool value) {
  Manager().isPlayingMoveAnimation = value;
}
bool GameLevelHooks::MoveAllowed() const {
  return game.ui.MoveAllowed();
}
void GameLevelHooks::ExitMiningMode() {
  game.ui.MapModes().ToggleMining(false);
}
bool GameLevelHooks::IsBattleActive() const {
  return game.battle.IsBattleActive();
}

void GameLevelHooks::StartBattle(Player& player, Character& character) {
  // The shopkeeper and the dead never fight; the battle itself checks the rest.
  if (!character.IsHostile() || character.IsDead()) return;
  // The cast leaves out a hostile character that is not an Enemy, since the battle takes only that
  // type.
  if (auto* enemy = dynamic_cast<Enemy*>(&character)) game.battle.StartBattle(player, *enemy);
}

std::optional<std::vector<Cell>> GameLevelHooks::GetOptimalPath(Room& target) {
  return Manager().GetOptimalPath(target);
}

// There is no tracker until a run has started or been restored, so a kill on a bare test floor
// goes uncounted.
void GameLevelHooks::OnEnemyKilledByChapel(const Enemy&) {
  if (EventsTracker* tracker = Manager().Tracker()) tracker->OnKilledEnemyWithChapel();
}

}  // namespace cryptmoor
