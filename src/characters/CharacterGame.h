#pragma once
// What characters, skills and battles ask of the running game: difficulty, turns and the level-turn
// notification, the active hero, the catalogue tables, game flow, camera, screens and consoles. The game
// object installs an implementation; the default one keeps its own turn counter and listeners, routes
// consoles, dialogs and settings to the screen controller when there is one and skips everything else, so
// tools and tests run whole battles headless.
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
class Scheduler;
class TweenManager;
}  // namespace platform

class CharacterGame {
 public:
  virtual ~CharacterGame();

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
  virtual void WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay);
  virtual void ClearConsole(ConsoleType /*type*/) {}
  virtual void ShowDialog(const ModalDialogDetails& details);
  virtual bool IsSettingActive(SettingType type) const;
  virtual void UpdateScreen(ScreenType type);
  virtual void SetScreen(ScreenType type);
  virtual bool IsScreenShowing(ScreenType type) const;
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

  // Never none: the default stands in until the game installs its own.
  static CharacterGame& Instance();
  static void SetInstance(CharacterGame* game) { instance = game; }

 private:
  static inline CharacterGame* instance = nullptr;
  std::vector<Character*> levelTurnListeners;
};

// Installs a game for the life of the scope and puts the previous one back.
class CharacterGameScope {
 public:
  explicit CharacterGameScope(CharacterGame& game) : previous(&CharacterGame::Instance()) {
    CharacterGame::SetInstance(&game);
  }
  ~CharacterGameScope() { CharacterGame::SetInstance(previous); }
  CharacterGameScope(const CharacterGameScope&) = delete;
  CharacterGameScope& operator=(const CharacterGameScope&) = delete;

 private:
  CharacterGame* previous;
};

}  // namespace cryptmoor
