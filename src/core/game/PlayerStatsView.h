/*
 * Presents a Player through the ITrackedPlayer interface, which offers reads and a snapshot but no
 * setters.
 */
#pragma once
// The hero as the run statistics read it.
#include "online/ITrackedPlayer.h"

namespace cryptmoor {

class Player;
class PlayerInventory;

class PlayerStatsView : public ITrackedPlayer {
 public:
  explicit PlayerStatsView(Player& player) : player(player) {}

  bool IsTired() const override;
  bool IsStarving() const override;
  std::string WeaponId() const override;
  std::string ArmorId() const override;
  int32_t Money() const override;
  int32_t EquipmentValue() const override;
  int32_t InventoryValue() const override;
  std::shared_ptr<PlayerData> CreateSnapshot() const override;

 private:
  std::string EquippedId(size_t slot) const;
  // Not owned, and the view is only valid while the player lives; RunStatistics makes one per turn
  // report.
  Player& player;
};

}  // namespace cryptmoor
