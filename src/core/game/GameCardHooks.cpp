/*
 * Answers what cards and room items ask of the running game by passing the call to the part that
 * holds the answer: the run's manager, the battle, the screen controller, the achievements or the
 * camera. The one piece of state changed here after setup is openShop, set when a shop opens.
 * Calls through Manager() dereference the pointer that Attach sets, so a manager must exist first.
 * Camera calls do nothing when the game has no camera.
 */
#include "core/game/GameCardHooks.h"

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/CharacterItemUser.h"
#include "cards/PlayerInventory.h"
#include "cards/ShopInventory.h"
#include "core/ILevelCamera.h"
#include "characters/Player.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "core/game/RunStatistics.h"
#include "level/Level.h"
#include "level/Room.h"
#include "level/RoomConnection.h"

namespace cryptmoor {

// Cards get the game's own generator, the one StartGame seeds, so their draws are part of what a
// run's seed decides.
GameCardHooks::GameCardHooks(Game& game) : CardGame(game.random), game(game) {
  scheduler = &game.time.scheduler;
}

float GameCardHooks::CurrentInflation(int32_t levelNum) const {
  return Manager().CurrentInflation(levelNum);
}
int32_t GameCardHooks::CurrentLevelNumber() const {
  return Manager().CurrentLevelNumber();
}
int32_t GameCardHooks::MaxLevel() const {
  return Manager().MaxLevel();
}
int32_t GameCardHooks::TurnNumber() const {
  return Manager().TurnNumber();
}
bool GameCardHooks::IsBattleActive() const {
  return game.battle.IsBattleActive();
}
ItemUser* GameCardHooks::ActivePlayer() const {
  return Manager().PlayerUser();
}
CardStatistics* GameCardHooks::Statistics() const {
  return Manager().Statistics();
}

void GameCardHooks::RevealLevel(bool fullReveal) {
  if (Level* level = Manager().CurrentLevel()) level->RevealLevel(fullReveal);
}

bool GameCardHooks::InstallLadder() {
  return Manager().InstallLadder();
}

// The character passed in only decides whether to act; the one moved is the manager's hero.
void GameCardHooks::TeleportToRandomRoom(ItemUser& character) {
  // Only the hero drinks outside battle; an enemy's potion never teleports it.
  if (character.IsPlayer() && Manager().GetPlayer()) Manager().TeleportToRandomRoom(*Manager().GetPlayer());
}

void GameCardHooks::TrySleep() {
  Manager().TrySleep();
}
void GameCardHooks::Victory() {
  Manager().Victory();
}
void GameCardHooks::PreviousLevel() {
  Manager().PreviousLevel();
}
void GameCardHooks::OpenFloorEnd() {
  Manager().OpenFloorEnd();
}

// A passage that is not a room connection, or has no room on its from side, reveals nothing.
void GameCardHooks::OnPassageUnlocked(LeverPassage& passage) {
  auto* connection = dynamic_cast<RoomConnection*>(&passage);
  if (Room* from = connection ? connection->FromRoom() : nullptr) from->UnlockVisionAround(true);
}

// With a room the mode is toggled for that room's cell, otherwise for the card alone. A missing
// card becomes an empty id.
void GameCardHooks::ToggleRoomTransform(bool isOn, ItemRoom* itemRoom, Card* card) {
  LevelMapModes& modes = game.ui.MapModes();
  const std::string cardId = card ? card->Info().id : std::string();
  if (auto* room = dynamic_cast<Room*>(itemRoom)) {
    modes.ToggleRoomTransform(isOn, room->Location(), cardId);
  } else {
    modes.ToggleRoomTransform(isOn, cardId);
  }
}

// The shop is remembered and priced against the hero's inventory before the screen is set, so both
// are ready when it opens. Without such an inventory pricing is skipped and the shop still opens.
void GameCardHooks::OpenShop(ShopInventory& inventory) {
  openShop = &inventory;
  Player* hero = Manager().GetPlayer();
  if (auto* own = hero ? dynamic_cast<PlayerInventory*>(hero->Inventory()) : nullptr) inventory.PriceForScreen(*own);
  game.ui.SetScreen(ScreenType::Shop, false);
}

void GameCardHooks::UnlockAchievement(const std::string& id) {
  game.achievements.Unlock(id);
}
void GameCardHooks::PlaySound(const std::string& soundId) {
  game.PlaySound(soundId);
}

void GameCardHooks::CenterCameraOnPlayerRoom() {
  if (ILevelCamera* camera = game.Camera(); camera && Manager().PlayerRoom()) {
    camera->FocusOn(Manager().PlayerRoomCell(), true);
  }
}

void GameCardHooks::CameraVignetteAndTwirl(float seconds) {
  if (ILevelCamera* camera = game.Camera()) {
    camera->TwirlAnimation(seconds);
    camera->VignetteAnimation(seconds, 0.0f);
  }
}

void GameCardHooks::WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay) {
  game.ui.WriteConsole(type, message, delay);
}
void GameCardHooks::WriteConsole(const ConsoleMessage& message, float delay) {
  game.ui.WriteConsole(message, delay);
}
void GameCardHooks::ShowDialog(const ModalDialogDetails& details) {
  game.ui.ShowDialog(details);
}
void GameCardHooks::ShowRandomNote() {
  game.ui.ShowRandomNote(game.random);
}
bool GameCardHooks::IsSettingActive(SettingType type) const {
  return game.ui.IsSettingActive(type);
}
void GameCardHooks::UpdateScreen(ScreenType type) {
  game.ui.UpdateScreen(type);
}
void GameCardHooks::HidePopups(ScreenType type) {
  game.ui.HidePopups(type);
}

}  // namespace cryptmoor
