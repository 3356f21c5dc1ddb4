#pragma once
// Where characters, battles, cards and shops report what happened: the run's statistics collector when a
// run is on, nothing otherwise.
#include "cards/CardStatistics.h"
#include "characters/IStatsSink.h"

namespace cryptmoor {

class GameManager;

class RunStatistics : public IStatsSink, public CardStatistics {
 public:
  explicit RunStatistics(GameManager& manager) : manager(manager) {}

  // IStatsSink
  void OnTurnMade(const Player& player) override;
  void OnHadSleep() override;
  void OnGetGoldFromEnemy(int32_t gold) override;
  void OnKilledEnemy(const Enemy& enemy) override;
  void OnEnterBattle() override;
  void OnExitBattle() override;
  void OnAttack(const Character& target, bool isHit, int32_t damage) override;
  void OnUseActiveSkill(SkillType type) override;
  void OnRetreatFromBattle() override;
  void OnSuccessfullRoar() override;
  void OnSuccessfulSwitch() override;

  // CardStatistics
  void OnBoughtCardInShop(const CardInfo& card, int32_t price) override;
  void OnFoodConsumed() override;
  void OnPickUpItems(const std::vector<const CardInfo*>& cards, int32_t levelNum) override;
  void OnGetGoldFromChest(int32_t gold) override;
  void OnGatherPlant() override;
  void OnGainSP(int32_t points) override;
  void OnLitRoom() override;

 private:
  GameManager& manager;
};

}  // namespace cryptmoor
