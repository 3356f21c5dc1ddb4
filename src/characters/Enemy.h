#pragma once
// A hostile character placed by the floor generator: consumables it may use in battle, its rewards,
// its decision rules, slow regeneration outside battle, and moves pushed by skills.
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterInventory.h"
#include "core/data/EnemyData.h"

namespace cryptmoor {

class Card;
class EnemyTemplate;

// Balancing figures for the designers; nothing in a run reads them.
struct EnemyStat {
  float dps = 0.0f;
  float turnsToKill = 0.0f;
  float damagePerLife = 0.0f;
};

class Enemy : public Character {
 public:
  static constexpr float DEFEAT_MESSAGE_DELAY = 1.5f;

  // The difficulty of the run scales the base maximum health once, here.
  Enemy(CharacterGame& game, const EnemyTemplate* templ, std::unique_ptr<CharacterInventory> inventory = nullptr);
  ~Enemy() override;

  std::shared_ptr<CharacterData> CreateSnapshot() override;
  std::shared_ptr<EnemyData> GetState() const { return data; }
  // Restores everything but the room; the caller then places the enemy with Init (no reset).
  void SetState(std::shared_ptr<EnemyData> record);

  bool IsHostile() const override { return true; }
  void SetHealth(float value) override;
  void OnClick() override;

  void Init(CharacterRoom* targetRoom, Direction orientation, bool resetStats) override;
  void OnLevelTurn() override;
  void Move(CharacterRoom* targetRoom, bool forcePosition) override;
  bool TryMove(CharacterRoom* targetRoom, bool forcePosition) override;
  void Die(bool isChapel) override;

  // The skill to perform, or None with `selectedCard` set when a card is to be used.
  SkillType DecideAction(Character& opponent, bool isItemUsedInBattle, Card*& selectedCard);

  float ExperienceReward() const { return experienceReward; }
  float GoldReward() const { return goldReward; }
  // Against a reference hero with the given damage-per-turn, defence and evasion.
  EnemyStat CalculateStats(float playerDps, float playerDefence, float playerEvasion) const;
  CharacterInventory* Inventory() const { return inventory.get(); }

  float experienceReward = 1.0f;
  float goldReward = 0.0f;
  std::vector<AIType> aiTypes;
  const EnemyTemplate* enemyTemplate = nullptr;

 private:
  std::shared_ptr<EnemyData> data = std::make_shared<EnemyData>();
  std::unique_ptr<CharacterInventory> inventory;
};

}  // namespace cryptmoor
