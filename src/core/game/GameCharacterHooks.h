#pragma once
// The running game as characters, skills and battles see it. The game owns it (the battle holds it, so it
// is made first); the manager attaches its run when it is made, and stays attached while it lives.
#include <map>

#include "characters/CharacterGame.h"
#include "core/timing/LevelTurnEvent.h"

namespace cryptmoor {

class Game;
class GameManager;

class GameCharacterHooks : public CharacterGame {
 public:
  explicit GameCharacterHooks(Game& game);
  void Attach(GameManager& run) { manager = &run; }

  Difficulty CurrentDifficulty() const override;
  int32_t TurnNumber() const override;
  bool IsBattleActive() const override;
  void MakeTurn() override;
  // Characters join the run's one end-of-turn event, at most once each until the floor empties it.
  void SubscribeLevelTurn(Character& character) override;
  void UnsubscribeLevelTurn(Character& character) override;
  // The floor's event was emptied: every character must subscribe anew.
  void ForgetSubscriptions() { tokens.clear(); }
  Player* ActivePlayer() const override;

  void GameOver() override;
  void Resurrect(Player& player) override;
  void DestroyCharacter(Character& character) override;
  bool UseConsumable(Card& card, Character& user) override;
  void UnlockAchievement(const std::string& id) override;
  // The camera's moments, when the game has a camera (a headless run has none and only runs callbacks).
  void CameraShake(bool hard) override;
  void CenterCameraOnRoom(CharacterRoom* room) override;
  void LockCamera(bool locked) override;
  void CameraVignette(float seconds) override;
  void CameraVignetteAndTwirl(float seconds) override;
  void CameraBattleLock(CharacterRoom* room, std::function<void()> onInPlace) override;
  void CameraBattleUnlock(CharacterRoom* room) override;
  void OnPlayerMove() override;
  void StartRoomAnimations() override;
  void PlaySound(const std::string& soundId) override;
  // The game object's own sounds are named by role in the content.
  void PlayGameSound(const std::string& role) override;

  // Consoles, dialogs, settings and screens are the game's screen controller's.
  void WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay) override;
  void ClearConsole(ConsoleType type) override;
  void ShowDialog(const ModalDialogDetails& details) override;
  bool IsSettingActive(SettingType type) const override;
  void UpdateScreen(ScreenType type) override;
  void SetScreen(ScreenType type) override;
  bool IsScreenShowing(ScreenType type) const override;
  // The drawn battle screen lays its buttons out once per battle.
  void InitBattleScreen() override;

 private:
  GameManager& Manager() const { return *manager; }

  Game& game;
  GameManager* manager = nullptr;
  std::map<const Character*, LevelTurnEvent::Token> tokens;
};

}  // namespace cryptmoor
