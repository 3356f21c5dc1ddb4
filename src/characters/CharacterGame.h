#pragma once
// What characters, skills and battles ask of the running game: difficulty, turns and the level-turn
// notification, the active hero, the random generator, the catalogue tables, game flow, camera, screens
// and consoles. Every character gets it from its owner when it is made. The game object implements it for
// its run; this base is the plain stand-in a test or a tool makes explicitly: it answers from its fields,
// keeps its own turn counter and level-turn listeners and does nothing for everything else, so whole
// battles run headless.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "characters/PlayerLevel.h"
#include "core/Enums.h"
#include "core/data/ConsoleMessage.h"

namespace cryptmoor {

class BattleManager;
class Card;
class Character;
class CharacterRoom;
class DissolveEffects;
class IStatsSink;
class Player;
struct ModalDialogDetails;

namespace platform {
class Random;
class Scheduler;
class TweenManager;
}  // namespace platform

class CharacterGame {
 public:
  // The generator every draw of the characters' rules comes from: the run's one.
  explicit CharacterGame(platform::Random& random) : random(random) {}
  virtual ~CharacterGame();
  CharacterGame(const CharacterGame&) = delete;
  CharacterGame& operator=(const CharacterGame&) = delete;

  platform::Random& Random() const { return random; }

  // Run state.
  virtual Difficulty CurrentDifficulty() const { return difficulty; }
  virtual int32_t TurnNumber() const { return turnNumber; }
  virtual bool IsBattleActive() const;
  // One level turn: the turn number goes up, then every subscribed character has its level turn.
  virtual void MakeTurn();
  virtual void SubscribeLevelTurn(Character& character);
  virtual void UnsubscribeLevelTurn(Character& character);
  virtual Player* ActivePlayer() const { return activePlayer; }
  virtual IStatsSink* Stats() const { return stats; }
  virtual const std::vector<PlayerLevel>* PlayerLevelBonuses() const { return playerLevels; }

  // Timing services; none runs every delay at once.
  virtual platform::Scheduler* GetScheduler() const { return scheduler; }
  virtual platform::TweenManager* Tweens() const { return tweens; }
  virtual DissolveEffects* Dissolve() const { return dissolve; }

  // Game flow.
  virtual void GameOver() {}
  // Puts the resurrected hero in a random hidden room of the floor.
  virtual void Resurrect(Player& /*player*/) {}
  // Damage has just been applied to a character's health (hits and bleeding alike).
  virtual void OnDamageTaken(Character& /*character*/, int32_t /*damage*/) {}
  // A dead enemy's scene object goes; the default only marks it.
  virtual void DestroyCharacter(Character& character);
  // Runs a consumable's action on a character in battle (with its animation); true when it acted. The
  // item rules sit above the characters, so only a game that has them can (by default nothing is used).
  virtual bool UseConsumable(Card& /*card*/, Character& /*user*/) { return false; }
  // A tap on the enemy in battle, handed to the input controller as the action that performs the skill.
  virtual void TryPerformAction(SkillType type);

  // Camera.
  virtual void CameraShake(bool /*hard*/) {}
  virtual void CenterCameraOnRoom(CharacterRoom* /*room*/) {}
  virtual void LockCamera(bool /*locked*/) {}
  virtual void CameraVignette(float /*seconds*/) {}
  virtual void CameraVignetteAndTwirl(float /*seconds*/) {}
  // Frames the battle; `onInPlace` runs once the camera is there (at once by default).
  virtual void CameraBattleLock(CharacterRoom* /*room*/, std::function<void()> onInPlace) { onInPlace(); }
  virtual void CameraBattleUnlock(CharacterRoom* /*room*/) {}

  // Presentation.
  virtual void WriteConsole(ConsoleType /*type*/, const ConsoleMessage& /*message*/, float /*delay*/) {}
  virtual void ClearConsole(ConsoleType /*type*/) {}
  virtual void ShowDialog(const ModalDialogDetails& /*details*/) {}
  virtual bool IsSettingActive(SettingType /*type*/) const { return false; }
  virtual void UpdateScreen(ScreenType /*type*/) {}
  virtual void SetScreen(ScreenType type) { currentScreen = type; }
  virtual bool IsScreenShowing(ScreenType type) const { return currentScreen == type; }
  virtual void TutorialEvent(cryptmoor::TutorialEvent /*event*/) {}
  virtual void UnlockAchievement(const std::string& /*id*/) {}
  virtual void PlaySound(const std::string& /*soundId*/) {}
  // One of the game object's own sounds by its role ("goldSound", "gameOverSound", ...); the default plays
  // the role as the sound id, which is how the shipped content names them.
  virtual void PlayGameSound(const std::string& role) { PlaySound(role); }
  virtual void ToggleRoomActionBar(bool /*visible*/) {}
  virtual void UpdateRoomInterface() {}
  virtual void OnPlayerMove() {}
  // The battle screen's skill buttons (the battle keeps whether they may be pressed).
  virtual void ToggleBattleButtons(bool /*active*/) {}
  virtual void InitBattleScreen() {}

  // What the default answers from.
  Difficulty difficulty = Difficulty::Regular;
  int32_t turnNumber = 0;
  Player* activePlayer = nullptr;
  IStatsSink* stats = nullptr;
  BattleManager* battle = nullptr;
  const std::vector<PlayerLevel>* playerLevels = nullptr;
  platform::Scheduler* scheduler = nullptr;
  platform::TweenManager* tweens = nullptr;
  DissolveEffects* dissolve = nullptr;
  ScreenType currentScreen = ScreenType::GameLevel;

 private:
  platform::Random& random;
  std::vector<Character*> levelTurnListeners;
};

}  // namespace cryptmoor
