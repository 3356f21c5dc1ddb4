#pragma once
// A live status in a character's list: its definition, the turns it still lasts and its record. Kinds
// with behaviour of their own (stun, bleeding, starvation, energy, need of rest) override the hooks.
// Statuses are built by CharacterCatalog::ConstructStatus, which rolls the duration and runs the spawn.
#include <cstdint>
#include <memory>

#include "characters/StatusInfo.h"
#include "core/data/StatusData.h"

namespace cryptmoor {

namespace platform {
class Random;
}

class Character;

class CharacterStatus {
 public:
  explicit CharacterStatus(const StatusInfo& definition);
  virtual ~CharacterStatus() = default;

  virtual void OnLevelTurn(Character& character, bool& isDecayed);
  virtual void OnBattleTurn(Character& character, bool& isDecayed);
  virtual void OnDecay(Character& /*character*/) {}
  virtual void OnSpawn(Character& /*character*/) {}

  // The first appearance: a rolled or a given duration (ignored for a permanent status), then the spawn.
  void Spawn(Character& character);
  void Spawn(int32_t duration, Character& character);
  // A second application: the duration can only grow; the spawn effect runs again.
  void ReSpawn(Character& character);
  void ReSpawn(int32_t duration, Character& character);

  bool IsDecayed() const { return currentDuration == 0 && !info->isPermanent; }
  StatusType Type() const { return info->type; }
  const StatusInfo& Info() const { return *info; }
  int32_t RollDuration(platform::Random& random) const;

  std::shared_ptr<StatusData> GetState() const { return data; }
  void SetState(std::shared_ptr<StatusData> record);
  std::shared_ptr<StatusData> CreateSnapshot();

  int32_t currentDuration = 0;

 protected:
  // The shared tick: `lives` is forLevel or forBattle, `decays` the matching decay flag.
  void Tick(Character& character, bool lives, bool decays, bool& isDecayed);

  const StatusInfo* info;
  std::shared_ptr<StatusData> data = std::make_shared<StatusData>();
};

}  // namespace cryptmoor
