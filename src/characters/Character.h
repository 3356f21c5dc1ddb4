#pragma once
// Everything that stands in a room and can be looked at, fought or traded with. Holds the base stats and
// health, the learned and executable skills, the timed statuses, the room it stands in and its side of
// that room. Effective stats fold the modifiers of skills, equipment, statuses and the aimed body part on
// top of the base values; the hero and the monsters add their own rules.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/ActiveSkill.h"
#include "characters/CharacterStatus.h"
#include "characters/CharacterVisualsState.h"
#include "characters/LearnedSkill.h"
#include "characters/StatModifier.h"
#include "core/Cell.h"
#include "core/Enums.h"
#include "core/Vector2.h"
#include "core/data/CharacterData.h"

namespace cryptmoor {

class CharacterGame;
class CharacterRoom;
class CharacterTemplate;
class SkillInfo;

class Character {
 public:
  // `game` is how the character reaches its run; it outlives the character.
  Character(CharacterGame& game, const CharacterTemplate* templ);
  virtual ~Character();
  Character(const Character&) = delete;
  Character& operator=(const Character&) = delete;

  CharacterGame& Game() const { return game; }

  virtual std::shared_ptr<CharacterData> CreateSnapshot() = 0;
  virtual void OnClick() {}

  // Health and the effective stats (the skills, equipment and status stages; never the target stage).
  virtual float Health() const { return health; }
  virtual void SetHealth(float value) = 0;
  float MaxHealth() const { return GetStat(StatType::MaxHealth, true, true, true, false); }
  virtual void SetMaxHealth(float value) { maxHealth = value; }
  float Damage() const { return GetStat(StatType::Damage, true, true, true, false); }
  float Defence() const { return GetStat(StatType::Defence, true, true, true, false); }
  float CritChance() const { return GetStat(StatType::CritChance, true, true, true, false); }
  float CritMultiplier() const { return GetStat(StatType::CritMultiplier, true, true, true, false); }
  float Evasion() const { return GetStat(StatType::Evasion, true, true, true, false); }
  float Accuracy() const { return GetStat(StatType::Accuracy, true, true, true, false); }

  // The base value with the chosen stages folded on top, in the order skills, equipment, statuses,
  // target. A character without equipment or a target ignores those flags.
  virtual float GetStat(StatType type, bool includeSkillsBonus, bool includeWeaponBonus, bool includeStatusBonus,
                        bool includeTargetBonus) const;
  float GetStatBonus(StatType type, bool includeSkillsBonus, bool includeWeaponBonus, bool includeStatusBonus,
                     bool includeTargetBonus) const;
  virtual float GetBaseStat(StatType type) const;
  virtual void SetBaseStat(StatType type, float value);
  // Integer bounds of one hit against a defence already truncated to an integer.
  int32_t MinDamage(int32_t opponentDefence, bool includeTargetBonus) const;
  int32_t MaxDamage(int32_t opponentDefence, bool includeTargetBonus) const;

  virtual bool IsHostile() const = 0;
  virtual bool IsPlayer() const { return false; }

  // Integer damage after `delay` seconds: the display first, then the health.
  void TakeDamage(int32_t damage, float delay);
  // The start of the character's battle turn; `visualsDelay` grows by every ticking status's pause.
  virtual void OnBattleTurn(float& visualsDelay);
  virtual void OnLevelTurn();
  // Wear of the equipment of that kind (the hero's; nothing for anyone else).
  virtual void DamageEquipment(EquipmentType /*type*/, float /*modifier*/) {}

  CharacterStatus* GetStatus(StatusType type) const;
  bool HasStatus(StatusType type) const { return GetStatus(type) != nullptr; }
  virtual void AddStatus(StatusType type);
  virtual void AddStatus(StatusType type, int32_t duration);
  virtual void RemoveStatus(StatusType type);
  std::vector<CharacterStatus*> BattleStatuses() const;
  std::vector<CharacterStatus*> LevelStatuses() const;

  void LearnSkill(SkillType type);
  void LearnSkill(SkillType type, const SkillInfo& info);
  void LearnSkill(SkillType type, const SkillInfo& info, int32_t level);
  void InitSkills();
  const LearnedSkill* GetSkill(SkillType type) const;
  virtual bool HasSkill(SkillType type) const { return GetSkill(type) != nullptr; }
  // With `includeAttack` the learned list itself; without, a copy without its first entry.
  std::vector<LearnedSkill> GetSkills(bool includeAttack) const;
  ActiveSkill* GetActiveSkill(SkillType type) const;
  std::vector<ActiveSkill*> GetActiveSkills() const;
  void ResetActiveSkills();
  void PerformSkill(SkillType type, Character& target);
  virtual std::vector<const SkillInfo*> GetPassiveSkillsInfo(bool onlyBattle) const;

  virtual void Init(CharacterRoom* targetRoom, Direction orientation, bool resetStats);
  virtual void Move(CharacterRoom* targetRoom, bool forcePosition);
  virtual bool IsMovePossible(CharacterRoom* targetRoom) const;
  virtual bool TryMove(CharacterRoom* targetRoom, bool forcePosition);
  virtual void Die(bool isChapel);

  CharacterRoom* LocationRoom() const { return locationRoom; }
  CharacterRoom* PreviousRoom() const { return previousRoom; }
  void SetPreviousRoom(CharacterRoom* room) { previousRoom = room; }
  // The floor under the character is going away: no room may be told it left.
  void ForgetRooms() {
    locationRoom = nullptr;
    previousRoom = nullptr;
  }
  Direction RoomOrientation() const { return roomOrientation; }
  void SetRoomOrientation(Direction value);
  // The neighbouring cell on the side the character stands on: where it came from, where it would flee.
  Cell CellBehind() const;
  bool IsDead() const { return isDead; }
  std::string NameLanguageKey() const;
  const std::string& ID() const { return nameLanguageKey; }
  std::string DescriptionLanguageKey() const;
  std::string LocalizedName() const;
  const std::string& TemplateName() const { return templateName; }

  // After `seconds` of game time (at once for 0, or without a scheduler); stops with the character.
  void Delay(float seconds, std::function<void()> fn);
  void StopDelays();

  // The fold of one stage: additive modifiers first, then the multipliers, each on the running sum.
  static float StageBonus(float value, const std::vector<const StatModifier*>& ordered);
  // Additive ones moved to the front (each inserted there as it is found), multipliers in found order.
  static void InsertOrdered(std::vector<const StatModifier*>& ordered, const StatModifier* modifier);

  std::string nameLanguageKey;
  std::string templateName;
  std::string bleedSound;
  CharacterVisualsState characterVisuals;
  Vector2 localPosition;  // in the room's character holder
  bool lockMovement = false;
  bool isDestroyed = false;  // the scene object has gone (set by the game)

  float health = 0.0f;
  float maxHealth = 0.0f;
  float damage = 0.0f;
  float defence = 0.0f;
  float critChance = 0.0f;
  float critMultiplier = 1.0f;
  float evasion = 0.0f;
  float accuracy = 100.0f;
  std::vector<LearnedSkill> learnedSkills;
  std::vector<std::unique_ptr<ActiveSkill>> activeSkills;
  std::vector<std::unique_ptr<CharacterStatus>> statuses;

 protected:
  float SkillsStageBonus(StatType type, float value) const;
  float StatusStageBonus(StatType type, float value) const;
  // Rebuilds the status list from records (the kinds' spawn effects run again).
  void RestoreStatuses(const std::vector<std::shared_ptr<StatusData>>& records);
  void WriteBaseStats(CharacterData& record) const;
  void ReadBaseStats(const CharacterData& record);
  void RemoveStatusEntry(const CharacterStatus* status);

  CharacterGame& game;
  CharacterRoom* locationRoom = nullptr;
  CharacterRoom* previousRoom = nullptr;
  Direction roomOrientation = Direction::Left;
  bool isDead = false;
  bool subscribed = false;

 private:
  platform::LazySequenceOwner sequences;
};

}  // namespace cryptmoor
