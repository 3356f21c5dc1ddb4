#pragma once
// The enemy a room generates, made from its template with its stats and record. The enemy class replaces
// this holder when it lands; until then it carries what floor generation decides and what a snapshot keeps.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Cell.h"
#include "core/Enums.h"
#include "core/data/EnemyData.h"

namespace cryptmoor {

class EnemyTemplate;
class CharacterTemplate;

class RoomCharacter {
 public:
  static std::unique_ptr<RoomCharacter> CreateEnemy(const EnemyTemplate& templ);

  // Spawning in a room with fresh statistics: the active skills start with random cooldowns.
  void Init(Cell room, Direction orientation, int32_t levelNumber, bool resetStats);

  std::shared_ptr<CharacterData> GetState() const { return data; }
  void SetState(std::shared_ptr<CharacterData> record);
  void CreateSnapshot() {}

  bool IsHostile() const { return true; }
  bool IsAlive() const { return data->health > 0.0f; }
  const CharacterTemplate& Template() const;
  Direction RoomOrientation() const { return data->roomOrientation; }

  const EnemyTemplate* enemyTemplate = nullptr;
  std::vector<int32_t> skillCooldowns;  // one per learned active skill, in learned order

 private:
  std::shared_ptr<CharacterData> data;
};

}  // namespace cryptmoor
