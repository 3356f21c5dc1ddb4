/*
 * Connects characters, skills and battles to the running game by forwarding their calls to the
 * manager, the battle, the camera and the screen controller. Its own state is the token map, which
 * records who is subscribed to the end-of-turn event and has to be emptied whenever that event is
 * cleared. Camera effects are skipped without a camera, but a callback waiting for the camera
 * still runs. Calls that reach the manager need Attach to have been called.
 */
#include "core/game/GameCharacterHooks.h"

#include "cards/CharacterItemUser.h"
#include "characters/Character.h"
#include "characters/CharacterRoom.h"
#include "core/ILevelCamera.h"
#include "core/content/ContentSet.h"
#include "core/game/Game.h"
#include "core/game/GameCardHooks.h"
#include "core/game/GameManager.h"
#include "level/Level.h"
#include "level/Room.h"

namespace cryptmoor {

// These hooks are made before the battle, so only the battle's address may be taken here; calling
// it in this constructor would touch an object not yet built.
GameCharacterHooks::GameCharacterHooks(Game& game) : CharacterGame(game.random), game(game) {
  scheduler = &game.time.scheduler;
  tweens = &game.time.tweens;
  dissolve = &game.dissolve;
  battle = &game.battle;
}

void GameCharacterHooks::CameraShake(bool hard) {
  ILevelCamera* camera = game.Camera();
  if (!camera) return;
  if (hard) {
    camera->HardShake();
  } else {
    camera->SoftShake();
  }
}

void GameCharacterHooks::CenterCameraOnRoom(CharacterRoom* room) {
  if (ILevelCamera* camera = game.Camera(); camera && room) {
    camera->FocusOn(room->Location(), platform::Ease::EaseOutQuint, 400.0f);
  }
}

void GameCharacterHooks::LockCamera(bool locked) {
  ILevelCamera* camera = game.Camera();
  if (!camera) return;
  if (locked) {
    camera->Lock();
  } else {
    camera->Unlock();
  }
}

void GameCharacterHooks::CameraVignette(float seconds) {
  if (ILevelCamera* camera = game.Camera()) camera->VignetteAnimation(seconds, 0.0f);
}

void GameCharacterHooks::CameraVignetteAndTwirl(float seconds) {
  if (ILevelCamera* camera = game.Camera()) {
    camera->TwirlAnimation(seconds);
    camera->VignetteAnimation(seconds, 0.0f);
  }
}

// The callback runs before this returns when there is no camera or no room, so a caller must be
// ready for the battle to go on inside this very call.
void GameCharacterHooks::CameraBattleLock(CharacterRoom* room, std::function<void()> onInPlace) {
  ILevelCamera* camera = game.Camera();
  // The battle waits for the camera only when there is one to wait for, and then only its own callback.
  if (!camera || !room) {
    if (onInPlace) onInPlace();
    return;
  }
  camera->BattleLock(room->Location(), std::move(onInPlace), true);
}

void GameCharacterHooks::CameraBattleUnlock(CharacterRoom*) {
  if (ILevelCamera* camera = game.Camera()) camera->BattleUnlock();
}

Difficulty GameCharacterHooks::CurrentDifficulty() const {
  return Manager().CurrentDifficulty();
}
int32_t GameCharacterHooks::TurnNumber() const {
  return Manager().TurnNumber();
}
bool GameCharacterHooks::IsBattleActive() const {
  return game.battle.IsBattleActive();
}
void GameCharacterHooks::MakeTurn() {
  Manager().MakeTurn();
}
Player* GameCharacterHooks::ActivePlayer() const {
  return Manager().GetPlayer();
}

// A character already in the token map is left alone; a second subscription would run its turn
// twice and lose the first token.
void GameCharacterHooks::SubscribeLevelTurn(Character& character) {
  if (tokens.count(&character)) return;
  Character* subscriber = &character;
  // The callback holds a plain pointer, so the character must be unsubscribed, or the event
  // cleared, before it is freed.
  tokens[subscriber] = Manager().Turns().OnLevelTurnWasMade().Subscribe([subscriber] { subscriber->OnLevelTurn(); });
}

// A character without a token is ignored, so this may be called again, or after
// ForgetSubscriptions has emptied the map.
void GameCharacterHooks::UnsubscribeLevelTurn(Character& character) {
  auto it = tokens.find(&character);
  if (it == tokens.end()) return;
  Manager().Turns().OnLevelTurnWasMade().Unsubscribe(it->second);
  tokens.erase(it);
}

void GameCharacterHooks::GameOver() {
  Manager().GameOver();
}
void GameCharacterHooks::Resurrect(Player& player) {
  Manager().Resurrect(player);
}

// The hero stops after the shared step because the manager owns it and retires it in DestroyHero.
// For others the battle drops its references before the room lets go of the character.
void GameCharacterHooks::DestroyCharacter(Character& character) {
  CharacterGame::DestroyCharacter(character);
  if (character.IsPlayer()) return;
  game.battle.ForgetCharacter(character);
  // The room lets the enemy go now and frees it at the end of the tick.
  if (auto* room = dynamic_cast<Room*>(character.LocationRoom())) room->DestroyCharacter();
}

bool GameCharacterHooks::UseConsumable(Card& card, Character& user) {
  return UseConsumableInBattle(card, user, game.CardHooks());
}

void GameCharacterHooks::UnlockAchievement(const std::string& id) {
  game.achievements.Unlock(id);
}
void GameCharacterHooks::OnPlayerMove() {
  game.ui.OnPlayerMove();
}

void GameCharacterHooks::PlaySound(const std::string& soundId) {
  game.PlaySound(soundId);
}

void GameCharacterHooks::WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay) {
  game.ui.WriteConsole(type, message, delay);
}

void GameCharacterHooks::ClearConsole(ConsoleType type) {
  game.ui.ClearConsole(type);
}

// The hook is optional: with no drawn screen attached there is nothing to lay out.
void GameCharacterHooks::InitBattleScreen() {
  if (game.ui.hooks.initBattleScreen) game.ui.hooks.initBattleScreen();
}

void GameCharacterHooks::ShowDialog(const ModalDialogDetails& details) {
  game.ui.ShowDialog(details);
}

bool GameCharacterHooks::IsSettingActive(SettingType type) const {
  return game.ui.IsSettingActive(type);
}

void GameCharacterHooks::UpdateScreen(ScreenType type) {
  game.ui.UpdateScreen(type);
}

// The base class handles the change first, then the screen controller switches the screen.
void GameCharacterHooks::SetScreen(ScreenType type) {
  CharacterGame::SetScreen(type);
  game.ui.SetScreen(type, false);
}

bool GameCharacterHooks::IsScreenShowing(ScreenType type) const {
  return game.ui.CurrentScreen() == type;
}

void GameCharacterHooks::StartRoomAnimations() {
  if (Level* level = Manager().CurrentLevel()) level->StartRoomAnimations();
}

// A role missing from the content is used as a sound id itself: "goldSound" plays the clip id
// mapped to it, or, with no mapping, is passed on as "goldSound".
void GameCharacterHooks::PlayGameSound(const std::string& role) {
  const auto& roles = game.Content().gameSounds;
  const auto it = roles.find(role);
  game.PlaySound(it != roles.end() ? it->second : role);
}

}  // namespace cryptmoor
