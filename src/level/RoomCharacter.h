#pragma once
// The enemy or shopkeeper a room generates, made from its template with its stats and record. The enemy
// and shopkeeper classes replace this holder when they land; until then it carries what floor generation
// decides and what a snapshot keeps.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Cell.h"
#include "core/Enums.h"
#include "core/data/EnemyData.h"
#include "core/data/ShopkeeperData.h"

namespace cryptmoor {

class EnemyTemplate;
class ShopkeeperTemplate;
class CharacterTemplate;
struct ShopInfo;

class RoomCharacter {
 public:
  static std::unique_ptr<RoomCharacter> CreateEnemy(const EnemyTemplate& templ);
  static std::unique_ptr<RoomCharacter> CreateShopkeeper(const ShopkeeperTemplate& templ);

  // Spawning in a room with fresh statistics: the enemy's active skills start with random cooldowns; the
  // shopkeeper picks its shop kind for the floor and fills its purse.
  void Init(Cell room, Direction orientation, int32_t levelNumber, bool resetStats);

  std::shared_ptr<CharacterData> GetState() const { return data; }
  void SetState(std::shared_ptr<CharacterData> record);
  void CreateSnapshot() {}

  bool IsHostile() const { return enemyTemplate != nullptr; }
  bool IsAlive() const { return data->health > 0.0f || !IsHostile(); }
  const CharacterTemplate& Template() const;
  Direction RoomOrientation() const { return data->roomOrientation; }

  const EnemyTemplate* enemyTemplate = nullptr;
  const ShopkeeperTemplate* shopkeeperTemplate = nullptr;
  std::vector<int32_t> skillCooldowns;  // one per learned active skill, in learned order
  const ShopInfo* shopInfo = nullptr;   // the shop kind a shopkeeper runs

 private:
  std::shared_ptr<CharacterData> data;
};

}  // namespace cryptmoor
