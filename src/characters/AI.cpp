/*
 * Picks an enemy's next move from its AI type. DecideAction and DecideItem dispatch to one rule
 * each, and a rule answers None or null when its conditions fail. Skill rules finish with
 * CanExecute, so the plain state tests come first and a returned skill has passed its own
 * usability test. No state is kept between calls.
 */
#include "characters/AI.h"

#include <string>

#include "characters/CharacterRoom.h"
#include "characters/Enemy.h"
#include "characters/Player.h"
#include "core/Utility.h"

namespace cryptmoor {

// The refusal text TryExecute may write is dropped, as just the yes or no matters here.
bool AI::CanExecute(Character& executor, SkillType type, Character& target) {
  if (!executor.HasSkill(type)) return false;
  ActiveSkill* skill = executor.GetActiveSkill(type);
  std::string message;
  return skill && skill->TryExecute(executor, target, message);
}

SkillType AI::MonkRetreat(Enemy& executor, Character& target) {
  bool monk = target.IsPlayer() && static_cast<Player&>(target).Type() == HeroType::Monk;
  if (executor.HasSkill(SkillType::Undead) && monk && CanExecute(executor, SkillType::Retreat, target))
    return SkillType::Retreat;
  return SkillType::None;
}

SkillType AI::DecideAction(AIType aiType, Enemy& executor, Character& target) {
  switch (aiType) {
    case AIType::PunchAndStab: return PunchAndStab(executor, target);
    case AIType::Retreat: return Retreat(executor, target);
    case AIType::RoarAndSwitch: return RoarAndSwitch(executor, target);
    default: return SkillType::None;
  }
}

Card* AI::DecideItem(AIType aiType, Enemy& executor, Character& /*target*/) {
  return aiType == AIType::Heal ? Heal(executor) : nullptr;
}

// Punch comes before Bleed, and each is skipped while the target already has the status tested for
// it.
SkillType AI::PunchAndStab(Enemy& executor, Character& target) {
  if (!target.HasStatus(StatusType::Stunned) && CanExecute(executor, SkillType::Punch, target))
    return SkillType::Punch;
  if (!target.HasStatus(StatusType::Bleeding) && CanExecute(executor, SkillType::Bleed, target))
    return SkillType::Bleed;
  return SkillType::None;
}

SkillType AI::Retreat(Enemy& executor, Character& target) {
  // With 100 maximum health on both sides, 19 against 31 allows a retreat, but 19 against 29 does
  // not.
  if (executor.HasSkill(SkillType::Retreat) && executor.Health() < RETREAT_HEALTH_RATIO * executor.MaxHealth() &&
      target.Health() > OPPONENT_HEALTH_RATIO * target.MaxHealth() &&
      CanExecute(executor, SkillType::Retreat, target)) {
    return SkillType::Retreat;
  }
  return SkillType::None;
}

namespace {
// A missing or empty room gives false, and so does an occupant that has Roar itself.
bool HoldsEnemyWithoutRoar(const CharacterRoom* room) {
  const Character* occupant = room ? room->Occupant() : nullptr;
  return occupant && occupant->IsHostile() && !occupant->HasSkill(SkillType::Roar);
}
}  // namespace

SkillType AI::RoarAndSwitch(Enemy& executor, Character& target) {
  CharacterRoom* targetRoom = target.LocationRoom();
  CharacterRoom* behindTarget = targetRoom ? targetRoom->RoomAt(target.CellBehind()) : nullptr;
  if (behindTarget && executor.HasSkill(SkillType::Roar) && HoldsEnemyWithoutRoar(behindTarget) &&
      CanExecute(executor, SkillType::Roar, target)) {
    return SkillType::Roar;
  }
  // An enemy still behind the target rules out switching, even when the roar was refused.
  if (behindTarget && behindTarget->HasEnemy()) return SkillType::None;
  CharacterRoom* room = executor.LocationRoom();
  Cell sideCell = executor.CellBehind();
  CharacterRoom* side = room ? room->RoomAt(sideCell) : nullptr;
  // The room behind the executor must also be connected, not just exist.
  if (side && room->IsConnected(sideCell) && executor.HasSkill(SkillType::Switch) && HoldsEnemyWithoutRoar(side) &&
      CanExecute(executor, SkillType::Switch, target)) {
    return SkillType::Switch;
  }
  return SkillType::None;
}

Card* AI::Heal(Enemy& executor) {
  CharacterInventory* inventory = executor.Inventory();
  if (!inventory) return nullptr;
  if (executor.Health() < HEAL_HEALTH_RATIO * executor.MaxHealth()) {
    // Without this card the search goes on to the bandage, so a weak, bleeding enemy can still get
    // one.
    if (Card* potion = inventory->GetCard("healingpoison")) return potion;
  }
  if (executor.HasStatus(StatusType::Bleeding)) return inventory->GetCard("bandage");
  return nullptr;
}

}  // namespace cryptmoor
