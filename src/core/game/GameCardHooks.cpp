#include "core/game/GameCardHooks.h"

#include "core/ILevelCamera.h"

#include "characters/CharacterItemUser.h"
#include "characters/Player.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "core/game/RunStatistics.h"
#include "level/Level.h"
#include "level/Room.h"
#include "level/RoomConnection.h"

namespace cryptmoor {

GameCardHooks::GameCardHooks(Game& game, GameManager& manager) : game(game), manager(manager) {
  scheduler = &game.time.scheduler;
}

float GameCardHooks::CurrentInflation(int32_t levelNum) const {
  return manager.CurrentInflation(levelNum);
}
int32_t GameCardHooks::CurrentLevelNumber() const {
  return manager.CurrentLevelNumber();
}
int32_t GameCardHooks::MaxLevel() const {
  return manager.MaxLevel();
}
int32_t GameCardHooks::TurnNumber() const {
  return manager.TurnNumber();
}
bool GameCardHooks::IsBattleActive() const {
  return game.battle.IsBattleActive();
}
ItemUser* GameCardHooks::ActivePlayer() const {
  return manager.PlayerUser();
}
CardStatistics* GameCardHooks::Statistics() const {
  return manager.Statistics();
}

void GameCardHooks::RevealLevel(bool fullReveal) {
  if (Level* level = manager.CurrentLevel()) level->RevealLevel(fullReveal);
}

bool GameCardHooks::InstallLadder() {
  return manager.InstallLadder();
}

void GameCardHooks::TeleportToRandomRoom(ItemUser& character) {
  // Only the hero drinks outside battle; an enemy's potion never teleports it.
  if (character.IsPlayer() && manager.GetPlayer()) manager.TeleportToRandomRoom(*manager.GetPlayer());
}

void GameCardHooks::TrySleep() {
  manager.TrySleep();
}
void GameCardHooks::Victory() {
  manager.Victory();
}
void GameCardHooks::PreviousLevel() {
  manager.PreviousLevel();
}
void GameCardHooks::OpenFloorEnd() {
  manager.OpenFloorEnd();
}

void GameCardHooks::OnPassageUnlocked(RoomConnection& connection) {
  if (Room* from = connection.FromRoom()) from->UnlockVisionAround(true);
}

void GameCardHooks::ToggleRoomTransform(bool isOn, Room* room, Card* card) {
  LevelMapModes& modes = game.ui.MapModes();
  if (room) {
    modes.ToggleRoomTransform(isOn, room->Location(), card);
  } else {
    modes.ToggleRoomTransform(isOn, card);
  }
}

void GameCardHooks::OpenShop(ShopInventory& inventory) {
  openShop = &inventory;
  game.ui.SetScreen(ScreenType::Shop, false);
}

void GameCardHooks::UnlockAchievement(const std::string& id) {
  game.achievements.Unlock(id);
}
void GameCardHooks::PlaySound(const std::string& soundId) {
  game.PlaySound(soundId);
}

void GameCardHooks::CenterCameraOnPlayerRoom() {
  if (ILevelCamera* camera = game.Camera(); camera && manager.PlayerRoom()) {
    camera->FocusOn(manager.PlayerRoomCell(), true);
  }
}

void GameCardHooks::CameraVignetteAndTwirl(float seconds) {
  if (ILevelCamera* camera = game.Camera()) {
    camera->TwirlAnimation(seconds);
    camera->VignetteAnimation(seconds, 0.0f);
  }
}

}  // namespace cryptmoor
