#pragma once
// The turn-based fight between the hero and one hostile character in the same room. Fighters alternate:
// each turn starts with the fighter's cooldowns and statuses ticking, a stunned fighter loses the turn,
// the hero picks a skill (and may first use one consumable), the enemy follows its rules. Everything
// visible is paced through the battle's action queue and delayed calls. The battle ends as soon as one
// fighter is dead or the two no longer share a room.
#include <memory>
#include <string>

#include "core/Enums.h"
#include "core/data/BattleData.h"
#include "core/timing/ActionQueue.h"

namespace cryptmoor {

class Character;
class CharacterGame;
class Enemy;
class Player;

class BattleManager {
 public:
  static constexpr float SLIDE_IN_X = 20.0f;
  static constexpr float SLIDE_TIME = 0.7f;
  static constexpr float POST_START_DELAY = 0.7f;
  static constexpr float SKIP_TEXT_TIME = 1.0f;
  static constexpr float ITEM_USE_TIME = 1.2f;
  static constexpr float MOVE_BACK_DELAY = 1.0f;

  // `game` is how the battle reaches its run; it outlives the battle.
  BattleManager(platform::Scheduler& scheduler, CharacterGame& game);
  ~BattleManager();
  BattleManager(const BattleManager&) = delete;
  BattleManager& operator=(const BattleManager&) = delete;

  void StartBattle(Player& player, Enemy& enemy);
  // From the skill buttons or a tap on the enemy; ignored unless the hero may act now.
  void PerformPlayerAction(SkillType skillType);
  void ToggleControls(bool active);
  bool IsButtonsInteractable() const { return buttonsActive; }
  bool IsBattleActive() const { return isBattleActive; }
  bool IsPlayerTurn() const { return isPlayerTurn; }
  bool IsItemUsed() const { return isItemUsed; }
  bool PreTurnIsMade() const { return preTurnIsMade; }
  // The hero used a consumable this turn: controls off, on again after 1.2 s; the turn goes on.
  void OnUseItemInBattle();
  // The target popup over the enemy: takes effect at once and costs no turn.
  void SelectTarget(TargetType target);
  Enemy* CurrentEnemy() const { return enemy; }
  Player* CurrentPlayer() const { return player; }
  bool TargetMarkerVisible() const { return targetMarkerVisible; }
  void Reset();
  // A fighter's object is going away (a dead enemy after its death effect): the steps still queued after
  // the battle must not reach it.
  void ForgetCharacter(const Character& character);
  // The floor the fighters stood on is going (a new run after a death in battle, a quit): neither is
  // looked at again until the next battle names its own.
  void ForgetFighters() {
    enemy = nullptr;
    player = nullptr;
  }

  std::shared_ptr<BattleData> GetState() const { return data; }
  void SetState(std::shared_ptr<BattleData> record);
  std::shared_ptr<BattleData> CreateSnapshot();

 private:
  void InitUI();
  void PostStartBattle();
  void PrePlayerTurn();
  void PreEnemyTurn();
  void PerformEnemyAction();
  // True when the battle is over (it has then been ended).
  bool TryEndBattle();
  void EndBattle();
  void MoveBack();
  void SwitchTurn();
  float AttackTotalTime() const;
  void Slide(class Character& fighter, float x);
  void BattleConsole(const std::string& key, std::vector<std::string> args, ConsoleMessageType type);

  std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
  bool forceBattleStart = false;
  bool isPlayerTurn = false;
  bool preTurnIsMade = false;
  bool isItemUsed = false;
  bool isBattleActive = false;
  bool buttonsActive = false;
  bool targetMarkerVisible = false;
  Enemy* enemy = nullptr;
  Player* player = nullptr;
  platform::Scheduler& scheduler;
  CharacterGame& game;
  ActionQueue actionQueue;
  platform::SequenceOwner sequences;
};

}  // namespace cryptmoor
