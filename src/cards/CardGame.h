#pragma once
// What cards, items, consumables and shops ask of the running game: its floor and turn, the active hero,
// map actions, screens and consoles. The game object installs an implementation; the default one answers
// neutral values, routes consoles, dialogs and settings to the screen controller when there is one, and
// skips everything else, so tools and tests run the rules without a whole game.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/data/ConsoleMessage.h"
#include "core/LevelProperties.h"

namespace cryptmoor {

class Card;
class CardStatistics;
class ItemUser;
class ItemRoom;
class LeverPassage;
class ShopInventory;
struct ModalDialogDetails;

namespace platform {
class Scheduler;
class SequenceOwner;
}  // namespace platform

class CardGame {
 public:
  CardGame();
  virtual ~CardGame();

  // Floors and turns.
  virtual float CurrentInflation(int32_t levelNum) const;
  virtual int32_t CurrentLevelNumber() const { return 1; }
  virtual int32_t MaxLevel() const { return maxLevel; }
  virtual int32_t TurnNumber() const { return 0; }
  virtual bool IsBattleActive() const { return false; }
  virtual ItemUser* ActivePlayer() const { return nullptr; }
  virtual CardStatistics* Statistics() const { return nullptr; }
  virtual platform::Scheduler* GetScheduler() const { return scheduler; }
  virtual std::string GoldSprite(int32_t goldAmount) const;

  // Map actions and game flow.
  virtual void RevealLevel(bool /*fullReveal*/) {}
  virtual bool InstallLadder() { return false; }
  virtual void TeleportToRandomRoom(ItemUser& /*character*/) {}
  virtual void TrySleep() {}
  virtual void Victory() {}
  virtual void PreviousLevel() {}
  virtual void OpenFloorEnd() {}
  virtual void OnPassageUnlocked(LeverPassage& /*passage*/) {}
  virtual void ToggleRoomTransform(bool /*isOn*/, ItemRoom* /*room*/, Card* /*card*/) {}
  virtual void OpenShop(ShopInventory& /*inventory*/) {}
  // A tap's action, handed to the input controller so it runs with the other queued actions.
  virtual void RegisterAction(std::function<void()> action) { action(); }

  // Progress and presentation.
  virtual void TutorialEvent(cryptmoor::TutorialEvent /*event*/) {}
  virtual void UnlockAchievement(const std::string& /*id*/) {}
  virtual void PlaySound(const std::string& /*soundId*/) {}
  virtual void CenterCameraOnPlayerRoom() {}
  virtual void CameraVignetteAndTwirl(float /*seconds*/) {}

  // Screens and consoles (default: the screen controller, when there is one).
  virtual void WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay);
  // To every active console.
  virtual void WriteConsole(const ConsoleMessage& message, float delay);
  virtual void ShowDialog(const ModalDialogDetails& details);
  virtual void ShowRandomNote();
  virtual bool IsSettingActive(SettingType type) const;
  virtual void UpdateScreen(ScreenType type);
  virtual void HidePopups(ScreenType type);

  // The per-floor inflation the default answers from (the content's table); none means 1.
  const FloatLevelProperties* inflationLevel = nullptr;
  std::vector<std::string> goldSprites;  // small, medium, large
  int32_t maxLevel = 1;
  platform::Scheduler* scheduler = nullptr;

  // Never none: the default stands in until the game installs its own.
  static CardGame& Instance();
  static void SetInstance(CardGame* game) { instance = game; }
  // The fallback owner of timed effects whose character has none.
  platform::SequenceOwner* Sequences();

 private:
  static inline CardGame* instance = nullptr;
  std::unique_ptr<platform::SequenceOwner> sequences;
};

// Installs a game for the life of the scope and puts the previous one back.
class CardGameScope {
 public:
  explicit CardGameScope(CardGame& game) : previous(&CardGame::Instance()) { CardGame::SetInstance(&game); }
  ~CardGameScope() { CardGame::SetInstance(previous); }
  CardGameScope(const CardGameScope&) = delete;
  CardGameScope& operator=(const CardGameScope&) = delete;

 private:
  CardGame* previous;
};

}  // namespace cryptmoor
