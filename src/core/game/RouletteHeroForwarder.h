/*
 * Lets the wheel keep one IRouletteHero for good, although the player behind it may be replaced or
 * absent.
 */
#pragma once
// The wheel outlives heroes: it talks to whichever hero the run has now.
#include "roulette/IRouletteHero.h"

namespace cryptmoor {

class GameManager;

class RouletteHeroForwarder : public IRouletteHero {
 public:
  explicit RouletteHeroForwarder(GameManager& manager) : manager(manager) {}

  float Luck() const override;
  float SpecialRolls() const override;
  float MaxRolls() const override;
  void SetSpecialRolls(float value) override;
  RoomType FirstRolledRoom() const override;
  void SetFirstRolledRoom(RoomType type) override;
  bool HasSecondChance() const override;
  bool HasRoomCard(RoomType type) const override;
  RoomCardSummary RoomCard(RoomType type) const override;
  void RemoveRoomCard(RoomType type) override;
  void ShowRoomCard(RoomType type) override;

 private:
  // The manager is kept rather than a Player pointer, which would dangle once that hero is gone.
  // It must outlive this object.
  GameManager& manager;
};

}  // namespace cryptmoor
