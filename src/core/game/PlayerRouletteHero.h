/*
 * Adapts a Player to the IRouletteHero interface, so code written against that interface needs no
 * knowledge of Player.
 */
#pragma once
// The hero as the roulette sees it.
#include "roulette/IRouletteHero.h"

namespace cryptmoor {

class Player;
class PlayerInventory;

class PlayerRouletteHero : public IRouletteHero {
 public:
  explicit PlayerRouletteHero(Player& player) : player(player) {}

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
  PlayerInventory* Inventory() const;
  // Not owned: the player must outlive this object. RouletteHeroForwarder keeps to that by
  // building one for the length of a call.
  Player& player;
};

}  // namespace cryptmoor
