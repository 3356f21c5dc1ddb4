#pragma once
// Where characters and battles report what the run statistics count. Every call is optional: a battle
// without a sink (tools, tests, preview heroes) reports nothing.
#include <cstdint>

#include "core/Enums.h"

namespace cryptmoor {

class Character;
class Enemy;
class Player;

class IStatsSink {
 public:
  virtual ~IStatsSink() = default;

  virtual void OnTurnMade(const Player& /*player*/) {}
  virtual void OnHadSleep() {}
  virtual void OnGetGoldFromEnemy(int32_t /*gold*/) {}
  virtual void OnKilledEnemy(const Enemy& /*enemy*/) {}
  virtual void OnEnterBattle() {}
  virtual void OnExitBattle() {}
  virtual void OnAttack(const Character& /*target*/, bool /*isHit*/, int32_t /*damage*/) {}
  virtual void OnUseActiveSkill(SkillType /*type*/) {}
  // The hero's own retreats, roars and switches.
  virtual void OnRetreatFromBattle() {}
  virtual void OnSuccessfullRoar() {}
  virtual void OnSuccessfulSwitch() {}
};

}  // namespace cryptmoor
