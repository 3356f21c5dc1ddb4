#pragma once
// The running game as cards, room items, consumables and shops see it. The game owns it; the manager
// attaches its run when it is made, and stays attached while it lives.
#include "cards/CardGame.h"

namespace cryptmoor {

class Game;
class GameManager;

class GameCardHooks : public CardGame {
 public:
  explicit GameCardHooks(Game& game);
  void Attach(GameManager& run) { manager = &run; }

  float CurrentInflation(int32_t levelNum) const override;
  int32_t CurrentLevelNumber() const override;
  int32_t MaxLevel() const override;
  int32_t TurnNumber() const override;
  bool IsBattleActive() const override;
  ItemUser* ActivePlayer() const override;
  CardStatistics* Statistics() const override;

  void RevealLevel(bool fullReveal) override;
  bool InstallLadder() override;
  void TeleportToRandomRoom(ItemUser& character) override;
  void TrySleep() override;
  void Victory() override;
  void PreviousLevel() override;
  void OpenFloorEnd() override;
  void OnPassageUnlocked(LeverPassage& passage) override;
  void ToggleRoomTransform(bool isOn, ItemRoom* room, Card* card) override;
  void OpenShop(ShopInventory& inventory) override;
  void UnlockAchievement(const std::string& id) override;
  void PlaySound(const std::string& soundId) override;
  void CenterCameraOnPlayerRoom() override;
  void CameraVignetteAndTwirl(float seconds) override;

  // Consoles, dialogs, notes, settings and screens are the game's screen controller's.
  void WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay) override;
  void WriteConsole(const ConsoleMessage& message, float delay) override;
  void ShowDialog(const ModalDialogDetails& details) override;
  void ShowRandomNote() override;
  bool IsSettingActive(SettingType type) const override;
  void UpdateScreen(ScreenType type) override;
  void HidePopups(ScreenType type) override;

  // The shop the hero has open, or none.
  ShopInventory* openShop = nullptr;

 private:
  GameManager& Manager() const { return *manager; }

  Game& game;
  GameManager* manager = nullptr;
};

}  // namespace cryptmoor
