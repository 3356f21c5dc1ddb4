/*
 * Runs a turn-based fight between one hero and one enemy. StartBattle slides them in and waits for
 * the camera; then InitUI settles who begins and PostStartBattle opens the first turn. A turn
 * ticks the fighter, lets it act unless stunned, and queues SwitchTurn, with TryEndBattle tested
 * in between to stop on a death or a separation. Timed steps go through actionQueue in order. The
 * turn state lives both in members and in the shared BattleData record, so that a saved fight can
 * be taken up again through SetState and StartBattle.
 */
#include "characters/BattleManager.h"

#include <algorithm>

#include "characters/ActiveSkillInfo.h"
#include "characters/CharacterCatalog.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterInventory.h"
#include "characters/Enemy.h"
#include "characters/IStatsSink.h"
#include "characters/Player.h"
#include "core/Utility.h"
#include "platform/Random.h"
#include "platform/Tween.h"

namespace cryptmoor {

BattleManager::BattleManager(platform::Scheduler& scheduler, CharacterGame& game)
    : scheduler(scheduler), game(game), actionQueue(scheduler), sequences(scheduler) {}

BattleManager::~BattleManager() {
  // Another manager may have taken the pointer since, and must keep it.
  if (game.battle == this) game.battle = nullptr;
}

void BattleManager::BattleConsole(const std::string& key, std::vector<std::string> args, ConsoleMessageType type) {
  game.WriteConsole(ConsoleType::Battle, ConsoleMessage(key, std::move(args), type), 0.0f);
}

void BattleManager::ToggleControls(bool active) {
  // The flag also gates PerformPlayerAction, so switching the buttons off blocks actions that
  // arrive another way too.
  buttonsActive = active;
  game.ToggleBattleButtons(active);
}

void BattleManager::Slide(Character& fighter, float x) {
  platform::TweenManager* tweens = game.Tweens();
  if (!tweens) {
    // Without tweens the fighter jumps to the end position.
    fighter.localPosition.x = x;
    return;
  }
  tweens->Value(fighter.localPosition.x, x, SLIDE_TIME, [&fighter](float v) { fighter.localPosition.x = v; })
      .SetEase(platform::Ease::EaseOutQuad)
      .SetTarget(&fighter);
}

void BattleManager::StartBattle(Player& playerIn, Enemy& enemyIn) {
  if (enemyIn.IsDead() || !enemyIn.IsHostile()) return;
  game.ToggleRoomActionBar(false);
  game.PlayGameSound("battleSound");
  // SetState marks a restored fight as active, so without the second test Reset would wipe its
  // turn state.
  if (isBattleActive && !forceBattleStart) Reset();
  if (!forceBattleStart) {
    playerIn.RemoveStatus(StatusType::Stunned);
    enemyIn.RemoveStatus(StatusType::Stunned);
    playerIn.characterVisuals.ShowIdle();
    enemyIn.characterVisuals.ShowIdle();
    game.ClearConsole(ConsoleType::Battle);
    BattleConsole("CONSOLE_MESSAGE_BATTLE_STARTED", {}, ConsoleMessageType::Regular);
    if (IStatsSink* stats = game.Stats()) stats->OnEnterBattle();
  }
  player = &playerIn;
  enemy = &enemyIn;
  game.battle = this;
  Slide(playerIn, SLIDE_IN_X);
  Slide(enemyIn, SLIDE_IN_X);
  game.InitBattleScreen();
  ToggleControls(false);
  isBattleActive = true;
  actionQueue.Stop();
  // InitUI runs from the camera callback and needs player, enemy and the flags set above.
  game.CameraBattleLock(playerIn.LocationRoom(), [this] {
    InitUI();
    actionQueue.Add([this] { PostStartBattle(); }, POST_START_DELAY, 0.0f);
  });
}

void BattleManager::InitUI() {
  game.SetScreen(ScreenType::Battle);
  // A restored fight keeps the turn from its record instead of drawing one.
  if (!forceBattleStart) {
    bool playerFast = player->HasSkill(SkillType::Fast);
    bool enemyFast = enemy->HasSkill(SkillType::Fast);
    // If just one fighter is Fast, that one begins; if both or neither are, a coin flip decides.
    isPlayerTurn = playerFast == enemyFast ? game.Random().Range(0, 2) == 0 : playerFast;
    Character& beginner = isPlayerTurn ? static_cast<Character&>(*player) : static_cast<Character&>(*enemy);
    BattleConsole("CONSOLE_MESSAGE_START_TURN", {beginner.LocalizedName()},
                  isPlayerTurn ? ConsoleMessageType::Positive : ConsoleMessageType::Negative);
  }
  player->characterVisuals.UpdateHealthBar(false);
  enemy->characterVisuals.UpdateHealthBar(false);
  player->characterVisuals.ToggleVisuals(true, false);
  enemy->characterVisuals.ToggleVisuals(true, false);
  enemy->characterVisuals.SetTarget(player->Target());
  targetMarkerVisible = true;
  ToggleControls(false);
}

void BattleManager::PostStartBattle() {
  // Cleared here and not sooner, because InitUI still reads it.
  forceBattleStart = false;
  if (isPlayerTurn) {
    // A restored turn whose tick was already made must not run OnBattleTurn a second time.
    if (preTurnIsMade) {
      ToggleControls(true);
    } else {
      PrePlayerTurn();
    }
    return;
  }
  targetMarkerVisible = false;
  ToggleControls(false);
  if (!preTurnIsMade) {
    PreEnemyTurn();
  } else {
    PerformEnemyAction();
  }
}

void BattleManager::PrePlayerTurn() {
  isPlayerTurn = true;
  data->playerTurn = true;
  isItemUsed = false;
  targetMarkerVisible = true;
  // Noted before the tick: a stun that ends on this tick still costs the turn.
  bool stunned = player->HasStatus(StatusType::Stunned);
  float delay = 0.0f;
  player->OnBattleTurn(delay);
  player->characterVisuals.UpdateStatsPopup();
  preTurnIsMade = true;
  // If the fight ends on the tick, no further step of this turn may be queued.
  if (TryEndBattle()) return;
  if (stunned) {
    BattleConsole("CONSOLE_MESSAGE_SKIP_TURN", {player->LocalizedName()}, ConsoleMessageType::Negative);
    actionQueue.Add(
        [this] { player->characterVisuals.ShowMessage(Utility::LocalizedText("TURN_SKIPPED"), false, 0.0f, 0); },
        delay, SKIP_TEXT_TIME);
    actionQueue.Add([this] { SwitchTurn(); }, 0.0f, 0.0f);
  } else {
    actionQueue.Add([this] { ToggleControls(true); }, delay, 0.0f);
  }
}

void BattleManager::PreEnemyTurn() {
  isPlayerTurn = false;
  data->playerTurn = false;
  isItemUsed = false;
  // Read before OnBattleTurn for the same reason as in PrePlayerTurn.
  bool stunned = enemy->HasStatus(StatusType::Stunned);
  float delay = 0.0f;
  enemy->OnBattleTurn(delay);
  enemy->characterVisuals.UpdateStatsPopup();
  preTurnIsMade = true;
  if (TryEndBattle()) return;
  if (stunned) {
    BattleConsole("CONSOLE_MESSAGE_SKIP_TURN", {enemy->LocalizedName()}, ConsoleMessageType::Positive);
    actionQueue.Add(
        [this] { enemy->characterVisuals.ShowMessage(Utility::LocalizedText("TURN_SKIPPED"), true, 0.0f, 0); }, delay,
        SKIP_TEXT_TIME);
    actionQueue.Add([this] { SwitchTurn(); }, 0.0f, 0.0f);
  } else {
    actionQueue.Add([this] { PerformEnemyAction(); }, delay, 0.0f);
  }
}

void BattleManager::PerformPlayerAction(SkillType skillType) {
  if (!isBattleActive || !isPlayerTurn || !buttonsActive) return;
  ActiveSkill* skill = player->GetActiveSkill(skillType);
  std::string refusal;
  // The buttons are only offered for usable skills; an action that arrives another way is held to the same test.
  if (!skill || !skill->TryExecute(*player, *enemy, refusal)) return;
  targetMarkerVisible = false;
  player->PerformSkill(skillType, *enemy);
  ToggleControls(false);
  // The record moves on to the enemy now, while isPlayerTurn stays true until SwitchTurn; a
  // snapshot taken in between resumes with the enemy's turn, its tick still to come.
  data->playerTurn = false;
  preTurnIsMade = false;
  if (TryEndBattle()) return;
  actionQueue.Add([this] { SwitchTurn(); }, skill->Info().TotalTime(), 0.0f);
}

float BattleManager::AttackTotalTime() const {
  const auto* attack = dynamic_cast<const ActiveSkillInfo*>(CharacterCatalog::GetSkillInfo(SkillType::Attack));
  return attack ? attack->TotalTime() : 0.0f;
}

void BattleManager::PerformEnemyAction() {
  if (!isBattleActive || enemy->IsDead()) return;
  Card* card = nullptr;
  SkillType skill = enemy->DecideAction(*player, isItemUsed, card);
  // Runs after the enemy has acted, so a snapshot taken from then on resumes with the hero's turn,
  // tick included.
  auto finish = [this] {
    data->playerTurn = true;
    preTurnIsMade = false;
  };
  if (card) {
    actionQueue.Add(
        [this, card] {
          // A card that could not be used stays in the inventory.
          if (game.UseConsumable(*card, *enemy)) {
            if (CharacterInventory* inventory = enemy->Inventory()) inventory->RemoveCard(*card);
            isItemUsed = true;
          }
          game.UpdateScreen(ScreenType::Battle);
          ToggleControls(false);
        },
        0.0f, ITEM_USE_TIME);
    actionQueue.Add(
        [this] {
          // Time has passed since the item was queued, so the fight may be over.
          if (!isBattleActive || enemy->IsDead()) return;
          Card* ignored = nullptr;
          // The second decision never picks an item, whether or not the first one acted.
          SkillType next = enemy->DecideAction(*player, true, ignored);
          if (next != SkillType::None) enemy->PerformSkill(next, *player);
        },
        0.0f, AttackTotalTime());
  } else {
    // A roar lands after the attack's time has passed; the turn waits for the push so that the hero's
    // next turn never starts in the room it is being driven out of.
    ActiveSkill* chosen = enemy->GetActiveSkill(skill);
    // With 1.0 seconds for the attack and 1.6 for the chosen skill, the turn waits 1.6.
    float wait = std::max(AttackTotalTime(), chosen ? chosen->Info().TotalTime() : 0.0f);
    actionQueue.Add([this, skill] { enemy->PerformSkill(skill, *player); }, 0.0f, wait);
  }
  // This must be queued ahead of SwitchTurn, whose PrePlayerTurn sets preTurnIsMade to true; in
  // the other order the flag would be lost.
  actionQueue.Add(finish, 0.0f, 0.0f);
  if (!TryEndBattle()) actionQueue.Add([this] { SwitchTurn(); }, 0.0f, 0.0f);
}

bool BattleManager::TryEndBattle() {
  // True also means there is no fight left to continue, so callers simply stop.
  if (!isBattleActive || !player || !enemy) return true;
  // A fighter that left the room ends the fight as a death does.
  if (enemy->IsDead() || player->IsDead() || enemy->LocationRoom() != player->LocationRoom()) {
    EndBattle();
    return true;
  }
  return false;
}

void BattleManager::Reset() {
  // The player and enemy pointers are kept, because EndBattle still uses them after the reset.
  isBattleActive = false;
  isPlayerTurn = false;
  data->playerTurn = false;
  preTurnIsMade = false;
  isItemUsed = false;
  buttonsActive = false;
  targetMarkerVisible = false;
  if (enemy && !enemy->isDestroyed) enemy->characterVisuals.ToggleVisuals(false, true);
}

void BattleManager::ForgetCharacter(const Character& character) {
  // With enemy null, TryEndBattle returns true and MoveBack skips it.
  if (enemy == &character) enemy = nullptr;
}

void BattleManager::EndBattle() {
  // Movement stays locked until MoveBack has allowed time for its slide; with a dead hero the
  // method returns before queuing that, so the lock remains.
  if (Player* active = game.ActivePlayer()) active->lockMovement = true;
  if (IStatsSink* stats = game.Stats()) stats->OnExitBattle();
  if (isBattleActive) Reset();
  if (player->IsDead()) return;
  actionQueue.Add([this] { MoveBack(); }, MOVE_BACK_DELAY, 0.0f);
  game.CameraBattleUnlock(player->LocationRoom());
  player->characterVisuals.ToggleVisuals(false, false);
  game.SetScreen(ScreenType::GameLevel);
  game.ToggleRoomActionBar(true);
}

void BattleManager::MoveBack() {
  for (Character* fighter : {static_cast<Character*>(player), static_cast<Character*>(enemy)}) {
    if (!fighter || fighter->isDestroyed || fighter->IsDead() || fighter->localPosition.x == 0.0f) continue;
    Slide(*fighter, 0.0f);
  }
  sequences.After(SLIDE_TIME, [this] {
    if (Player* active = game.ActivePlayer()) active->lockMovement = false;
  });
}

void BattleManager::SwitchTurn() {
  if (TryEndBattle()) return;
  if (isPlayerTurn) {
    PreEnemyTurn();
  } else {
    PrePlayerTurn();
  }
}

void BattleManager::OnUseItemInBattle() {
  isItemUsed = true;
  ToggleControls(false);
  sequences.After(ITEM_USE_TIME, [this] {
    // The turn or the fight may have ended during the wait.
    if (isBattleActive && isPlayerTurn) ToggleControls(true);
  });
}

void BattleManager::SelectTarget(TargetType target) {
  if (!player) return;
  game.TutorialEvent(TutorialEvent::SwitchBattleTarget);
  player->SetTarget(target);
  if (enemy) enemy->characterVisuals.SetTarget(target);
}

std::shared_ptr<BattleData> BattleManager::CreateSnapshot() {
  // The playerTurn field is not copied here, as the turn methods keep it in the record, where it
  // can run ahead of isPlayerTurn.
  data->battleIsStarted = isBattleActive;
  data->preTurnIsMade = preTurnIsMade;
  data->isItemUsed = isItemUsed;
  // The live record is returned, not a copy, so later turns change it.
  return data;
}

void BattleManager::SetState(std::shared_ptr<BattleData> record) {
  if (!record) return;
  data = std::move(record);
  // Makes the next StartBattle resume this fight instead of opening a new one; that call has to
  // supply the fighters.
  forceBattleStart = data->battleIsStarted;
  isPlayerTurn = data->playerTurn;
  preTurnIsMade = data->preTurnIsMade;
  isItemUsed = data->isItemUsed;
  isBattleActive = data->battleIsStarted;
}

}  // namespace cryptmoor
