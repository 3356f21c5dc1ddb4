#pragma once
// The hero: the player-only stats (luck, backpack capacity), experience and hero levels with a bonus
// choice at each level-up, hunger, sleep, special roulette rolls, the aimed body part, the inventory and
// its wear, death with the Goth's one resurrection, and the walks between rooms.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterInventory.h"
#include "core/data/PlayerData.h"

namespace cryptmoor {

class PlayerTemplate;

class Player : public Character {
 public:
  static constexpr float MAX_HUNGER = 100.0f;
  static constexpr float START_HEALTH_RATIO = 0.7f;
  static constexpr float START_HUNGER = 70.0f;
  static constexpr int32_t ENTREPRENEUR_CAPACITY = 8;
  static constexpr int32_t ENTREPRENEUR_MONEY = 200;
  static constexpr int32_t WARRIOR_SLEEP_TURNS = 60;
  static constexpr float LIGHTWEIGHT_FOOD_FACTOR = 0.75f;
  static constexpr float SLEEP_LOCK_SECONDS = 1.8f;

  Player(CharacterGame& game, const PlayerTemplate* templ, std::unique_ptr<CharacterInventory> inventory = nullptr);
  ~Player() override;

  std::shared_ptr<CharacterData> CreateSnapshot() override;
  std::shared_ptr<PlayerData> GetState() const { return data; }
  // Restores everything but the rooms; the caller then places the hero with Init (no reset) in the stored
  // room, sets the previous room and draws the equipment.
  void SetState(std::shared_ptr<PlayerData> record);

  bool IsHostile() const override { return false; }
  bool IsPlayer() const override { return true; }

  void SetHealth(float value) override;
  // Changes the base maximum and keeps the current health's ratio to it.
  void SetMaxHealth(float value) override;
  float GetStat(StatType type, bool includeSkillsBonus, bool includeWeaponBonus, bool includeStatusBonus,
                bool includeTargetBonus) const override;
  float GetBaseStat(StatType type) const override;
  void SetBaseStat(StatType type, float value) override;
  float Luck() const { return GetStat(StatType::Luck, true, true, true, false); }
  float Capacity() const { return GetStat(StatType::Capacity, true, true, true, false); }

  float Experience() const { return experience; }
  void SetExperience(float value);
  int32_t Level() const { return level; }
  void SetLevel(int32_t value) { level = value; }
  int32_t MaxLevel() const;
  int32_t LevelExperience(int32_t targetLevel) const;
  float Hunger() const { return hunger; }
  void SetHunger(float value);
  float MaxHunger() const { return maxHunger; }
  float SpecialRolls() const { return specialRolls; }
  void SetSpecialRolls(float value);
  float MaxRolls() const { return maxRolls; }
  int32_t SkillPoints() const { return skillPoints; }
  void SetSkillPoints(int32_t value);
  TargetType Target() const { return target; }
  void SetTarget(TargetType value);
  HeroType Type() const { return heroType; }
  CharacterInventory* Inventory() const { return inventory.get(); }
  // For an inventory that needs its owner first.
  void SetInventory(std::unique_ptr<CharacterInventory> value) { inventory = std::move(value); }

  void Init(CharacterRoom* targetRoom, Direction orientation, bool resetStats) override;
  void OnLevelTurn() override;
  using Character::LearnSkill;
  // From the skill screen: pays the next level's price; false when the points do not reach.
  bool LearnSkill(const SkillInfo& skill);
  bool HasSkill(SkillType type) const override;
  std::vector<const SkillInfo*> GetPassiveSkillsInfo(bool onlyBattle) const override;
  void ResetSkills();

  void Sleep();
  void SleepAndHeal();

  void DamageEquipment(EquipmentType type, float modifier) override;
  void UpdateEquipment();

  void AddStatus(StatusType type) override;
  void AddStatus(StatusType type, int32_t duration) override;
  void RemoveStatus(StatusType type) override;

  // The walk inside the room to an item's side (x positions in the room's holder); `onArrive` uses it.
  void MoveAnimation(float itemX, float itemWidth, float heroWidth, std::function<void()> onArrive);
  // The walk to a neighbouring room; the move itself happens on arrival.
  void RoomMoveAnimation(CharacterRoom* room);
  void TrySoftMove(CharacterRoom* room);
  bool IsMoveAnimation() const { return isAnimatingRoomMovement; }
  bool IsMovePossible(CharacterRoom* targetRoom) const override;
  bool TryMove(CharacterRoom* targetRoom, bool forcePosition) override;
  void Move(CharacterRoom* targetRoom, bool forcePosition) override;
  void Die(bool isChapel) override;

  void GodMode();

  // Content of the hero's template.
  HeroType heroType = HeroType::Warrior;
  bool isDummy = false;
  std::string footstepSound, weaponBrokenSound, armorBrokenSound, utilityBrokenSound, miningSound, levelUpSound;
  std::vector<StatModifier> headshotStatModifier;
  std::vector<StatModifier> bodyshotStatModifier;
  std::vector<StatModifier> legshotStatModifier;

  int32_t lastSleepTurn = 0;
  float experience = 0.0f;
  int32_t level = 1;
  float luck = 0.0f;
  float capacity = 0.0f;
  float hunger = 50.0f;
  float maxHunger = MAX_HUNGER;
  float specialRolls = 0.0f;
  float maxRolls = 0.0f;
  float bonusCardsLuck = 0.0f;  // the roulette's card bonus, kept with the hero's record
  RoomType firstRolledRoom = RoomType::Unknown;
  TargetType target = TargetType::Body;
  int32_t skillPoints = 0;
  bool isAlreadyDead = false;
  // Levels reached whose bonus the player has not chosen yet (each has its dialog while the run is on).
  std::vector<int32_t> pendingLevelUps;
  // A continued run: the dialogs of the bonuses still open when it was saved.
  void OfferPendingLevelUps();
  bool isAnimatingRoomMovement = false;
  CharacterRoom* targetAnimationRoom = nullptr;
  // While walking to another room no room holds the hero: it stands at this point of the floor plus its
  // local position (where it stood when the walk began).
  Vector2 walkOrigin;

 private:
  float FoodFactor() const;
  void LevelUp();
  void ShowLevelUpDialog(int32_t forLevel);
  void BedSleep();
  // True when fully healed.
  bool BedHeal();
  void Resurrect();
  const std::vector<StatModifier>& TargetModifiers() const;

  std::shared_ptr<PlayerData> data = std::make_shared<PlayerData>();
  std::unique_ptr<CharacterInventory> inventory;
};

}  // namespace cryptmoor
