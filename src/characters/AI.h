#pragma once
// The enemies' decision rules. Each answers a skill to perform (None: no opinion) or, for items, a card.
#include "core/Enums.h"

namespace cryptmoor {

class Card;
class Character;
class Enemy;

class AI {
 public:
  static SkillType DecideAction(AIType aiType, Enemy& executor, Character& target);
  static Card* DecideItem(AIType aiType, Enemy& executor, Character& target);
  // An undead enemy flees from the Monk before anything else.
  static SkillType MonkRetreat(Enemy& executor, Character& target);

  // Health below this share of its maximum makes an enemy think of fleeing or healing.
  static constexpr float RETREAT_HEALTH_RATIO = 0.2f;
  static constexpr float OPPONENT_HEALTH_RATIO = 0.3f;
  static constexpr float HEAL_HEALTH_RATIO = 0.3f;

 private:
  static bool CanExecute(Character& executor, SkillType type, Character& target);
  static SkillType PunchAndStab(Enemy& executor, Character& target);
  static SkillType Retreat(Enemy& executor, Character& target);
  static SkillType RoarAndSwitch(Enemy& executor, Character& target);
  static Card* Heal(Enemy& executor);
};

}  // namespace cryptmoor
