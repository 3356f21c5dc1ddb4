#pragma once
// The few facts about the hero the run statistics read. The game adapts its Player to this.
#include "core/data/PlayerData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cryptmoor {

class ITrackedPlayer {
 public:
  virtual ~ITrackedPlayer() = default;

  virtual bool IsTired() const = 0;
  virtual bool IsStarving() const = 0;
  // Card ids of the equipped weapon and armour; empty when none is worn.
  virtual std::string WeaponId() const = 0;
  virtual std::string ArmorId() const = 0;
  virtual int32_t Money() const = 0;
  virtual int32_t EquipmentValue() const = 0;
  virtual int32_t InventoryValue() const = 0;
  virtual std::shared_ptr<PlayerData> CreateSnapshot() const = 0;
};

}  // namespace cryptmoor
