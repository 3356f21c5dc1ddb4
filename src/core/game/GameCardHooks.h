#pragma once
// The running game as cards, room items, consumables and shops see it.
#include "cards/CardGame.h"

namespace cryptmoor {

class Game;
class GameManager;

class GameCardHooks : public CardGame {
 public:
  GameCardHooks(Game& game, GameManager& manager);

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
  void OnPassageUnlocked(RoomConnection& connection) override;
  void ToggleRoomTransform(bool isOn, Room* room, Card* card) override;
  void OpenShop(ShopInventory& inventory) override;
  void UnlockAchievement(const std::string& id) override;
  void PlaySound(const std::string& soundId) override;
  void CenterCameraOnPlayerRoom() override;
  void CameraVignetteAndTwirl(float seconds) override;

  // The shop the hero has open, or none.
  ShopInventory* openShop = nullptr;

 private:
  Game& game;
  GameManager& manager;
};

}  // namespace cryptmoor
