#pragma once
// What cards, items, consumables and shops ask of the running game: its floor and turn, the active hero,
// the random generator, map actions, screens and consoles. Items, inventories and shopkeepers get it from
// their owner when they are made. The game object implements it for its run; this base is the plain
// stand-in a test or a tool makes explicitly: it answers neutral values (or its fields) and does nothing
// for everything else, so the rules run without a whole game.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/data/ConsoleMessage.h"
#include "core/LevelProperties.h"
#include "platform/Scheduler.h"

namespace cryptmoor {

class Card;
class CardStatistics;
class ItemUser;
class ItemRoom;
class LeverPassage;
class ShopInventory;
struct ModalDialogDetails;

namespace platform {
class Random;
}  // namespace platform

class CardGame {
 public:
  // The generator every draw of the item rules comes from: the run's one.
  explicit CardGame(platform::Random& random) : random(random) {}
  virtual ~CardGame();
  CardGame(const CardGame&) = delete;
  CardGame& operator=(const CardGame&) = delete;

  platform::Random& Random() const { return random; }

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

  // Screens and consoles.
  virtual void WriteConsole(ConsoleType /*type*/, const ConsoleMessage& /*message*/, float /*delay*/) {}
  // To every active console.
  virtual void WriteConsole(const ConsoleMessage& /*message*/, float /*delay*/) {}
  virtual void ShowDialog(const ModalDialogDetails& /*details*/) {}
  virtual void ShowRandomNote() {}
  virtual bool IsSettingActive(SettingType /*type*/) const { return false; }
  virtual void UpdateScreen(ScreenType /*type*/) {}
  virtual void HidePopups(ScreenType /*type*/) {}

  // The per-floor inflation the default answers from (the content's table); none means 1.
  const FloatLevelProperties* inflationLevel = nullptr;
  std::vector<std::string> goldSprites;  // small, medium, large
  int32_t maxLevel = 1;
  platform::Scheduler* scheduler = nullptr;

  // The owner of timed effects whose character has none (a drink's stagger); none without a scheduler.
  platform::SequenceOwner* Sequences() { return sequences.Get(GetScheduler()); }

 private:
  platform::Random& random;
  platform::LazySequenceOwner sequences;
};

}  // namespace cryptmoor
