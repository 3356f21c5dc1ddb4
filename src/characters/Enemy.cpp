/*
 * Carries a hostile character from its template through battle to its death or into a saved
 * record. The constructor takes over rewards, rules and consumables and scales health by
 * difficulty; Init then either rolls fresh values or keeps those SetState put back. All loss and
 * gain of health passes through SetHealth, which pays gold and reports the kill before it calls
 * Die. Die plays the death effect, and only when that has ended does the player receive the
 * experience and the enemy get destroyed.
 */
#include "characters/Enemy.h"

#include <algorithm>

#include "characters/AI.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterRoom.h"
#include "characters/EnemyTemplate.h"
#include "characters/IStatsSink.h"
#include "characters/Player.h"
#include "core/Settings.h"
#include "core/GameText.h"
#include "platform/Random.h"

namespace cryptmoor {

// The inventory may be null; such an enemy simply owns no cards, whatever the template lists. The
// scaled maximum is cut to a whole number, so a product of 37.5 becomes 37.
Enemy::Enemy(CharacterGame& game, const EnemyTemplate* templ, std::unique_ptr<CharacterInventory> inventoryIn)
    : Character(game, templ), enemyTemplate(templ), inventory(std::move(inventoryIn)) {
  if (templ) {
    experienceReward = templ->experienceReward;
    goldReward = templ->goldReward;
    aiTypes = templ->aiTypes;
    if (inventory) {
      for (const std::string& cardId : templ->inventoryIds) inventory->AddCard(cardId);
    }
  }
  switch (game.CurrentDifficulty()) {
    case Difficulty::Casual:
      maxHealth =
          static_cast<float>(static_cast<int32_t>(Settings::CASUAL_DIFFICULTY_ENEMY_HP_REDUCTION * maxHealth));
      break;
    case Difficulty::Extreme:
      maxHealth =
          static_cast<float>(static_cast<int32_t>(Settings::EXTREME_DIFFICULTY_ENEMY_HP_INCREASE * maxHealth));
      break;
    default: break;
  }
}

Enemy::~Enemy() = default;

void Enemy::Init(CharacterRoom* targetRoom, Direction orientation, bool resetStats) {
  Character::Init(targetRoom, orientation, resetStats);
  // An enemy rebuilt by SetState comes here without a reset and must keep its saved health and
  // cooldowns.
  if (!resetStats) return;
  for (auto& skill : activeSkills) skill->SetCurrentCoolDown(game.Random().Range(0, skill->CoolDown() + 1));
  SetHealth(MaxHealth());
}

void Enemy::OnLevelTurn() {
  if (isDead) return;
  Character::OnLevelTurn();
  // Goes through SetHealth so that the gain stops at the maximum and the bar follows.
  SetHealth(Health() + Settings::HP_PERCENTAGE_RESTORED_PER_TURN / 100.0f * MaxHealth());
}

void Enemy::SetHealth(float value) {
  health = std::clamp(value, 0.0f, MaxHealth());
  characterVisuals.UpdateHealthBar(true);
  // The isDead check keeps further hits on a dying enemy from paying the rewards a second time.
  if (value > 0.0f || isDead) return;
  // A reward of 10 gives between 8 and 12 gold, with the fraction cut off.
  int32_t gold = static_cast<int32_t>(game.Random().Range(0.8f * goldReward, 1.2f * goldReward));
  if (Player* player = game.ActivePlayer()) {
    if (CharacterInventory* purse = player->Inventory()) purse->GiveMoney(gold);
  }
  IStatsSink* stats = game.Stats();
  if (stats) stats->OnGetGoldFromEnemy(gold);
  ConsoleMessage message(
      "CONSOLE_MESSAGE_DEFEATED_ENEMY",
      std::vector<std::string>{LocalizedName(), GameText().Shortest(experienceReward), std::to_string(gold)},
      ConsoleMessageType::Regular);
  game.WriteConsole(ConsoleType::Level, message, DEFEAT_MESSAGE_DELAY);
  game.WriteConsole(ConsoleType::Battle, message, 0.0f);
  Delay(DEFEAT_MESSAGE_DELAY, [this] { game.PlayGameSound("goldSound"); });
  if (stats) stats->OnKilledEnemy(*this);
  Die(false);
}

void Enemy::Die(bool isChapel) {
  Character::Die(isChapel);
  // Gold and the kill count belong to SetHealth, so a direct call of Die yields experience alone.
  // Destroying the character comes last in the callback, because the reward is still read from
  // this object.
  characterVisuals.ShowDeath(isChapel, [this] {
    if (Player* player = game.ActivePlayer()) player->SetExperience(player->Experience() + experienceReward);
    game.DestroyCharacter(*this);
  });
}

void Enemy::OnClick() {
  if (game.IsBattleActive()) game.TryPerformAction(SkillType::Attack);
}

void Enemy::Move(CharacterRoom* targetRoom, bool forcePosition) {
  Character::Move(targetRoom, forcePosition);
  // previousRoom is read after the base move. With a null target the enemy only leaves its old
  // room.
  if (previousRoom) previousRoom->EnemyExit(*this);
  if (targetRoom) targetRoom->EnemyEnter(*this);
}

bool Enemy::TryMove(CharacterRoom* targetRoom, bool forcePosition) {
  if (!targetRoom || targetRoom->HasCharacter()) return false;
  if (!Character::TryMove(targetRoom, forcePosition)) return false;
  game.MakeTurn();
  return true;
}

// The retreat check comes before the rules. Then each rule in list order is asked for a card,
// unless one was already used, and after that for a skill; the first answer wins. None is returned
// only together with a card, and an enemy whose rules all stay silent attacks.
SkillType Enemy::DecideAction(Character& opponent, bool isItemUsedInBattle, Card*& selectedCard) {
  selectedCard = nullptr;
  if (AI::MonkRetreat(*this, opponent) == SkillType::Retreat) return SkillType::Retreat;
  for (AIType rule : aiTypes) {
    if (!isItemUsedInBattle) {
      if (Card* card = AI::DecideItem(rule, *this, opponent)) {
        selectedCard = card;
        return SkillType::None;
      }
    }
    SkillType answer = AI::DecideAction(rule, *this, opponent);
    if (answer != SkillType::None) return answer;
  }
  return SkillType::Attack;
}

EnemyStat Enemy::CalculateStats(float playerDps, float playerDefence, float playerEvasion) const {
  EnemyStat stat;
  // Average gain from critical hits: a chance of 20 with multiplier 2 gives 0.2 * 1 + 1 = 1.2.
  float crit = critChance / 100.0f * (critMultiplier - 1.0f) + 1.0f;
  stat.dps = damage * crit;
  // With 50 health, 12 player damage, defence 2 and no evasion this is 50 / 10 = 5 turns. An enemy
  // damage of 5 against defence 1 and the factor 1.2 then makes 4 * 1.2 * 5 = 24 damage per life.
  stat.turnsToKill = maxHealth / ((playerDps - defence) * (100.0f - evasion) / 100.0f);
  stat.damagePerLife = (damage - playerDefence) * crit * stat.turnsToKill * (100.0f - playerEvasion) / 100.0f;
  return stat;
}

std::shared_ptr<CharacterData> Enemy::CreateSnapshot() {
  // The same record is refilled and handed out each time, so an earlier holder sees the new values
  // too.
  WriteBaseStats(*data);
  if (inventory) {
    inventory->CreateSnapshot();
    data->inventory = inventory->GetState();
  }
  return data;
}

void Enemy::SetState(std::shared_ptr<EnemyData> record) {
  if (!record) return;
  data = std::move(record);
  if (inventory && data->inventory) inventory->SetState(data->inventory);
  roomOrientation = data->roomOrientation;
  // The base stats must be back before the clamp below, which depends on the maximum health.
  ReadBaseStats(*data);
  // Written directly, since SetHealth would pay rewards and start a death for a record with zero
  // health.
  health = std::clamp(data->health, 0.0f, MaxHealth());
  activeSkills.clear();
  InitSkills();
  RestoreStatuses(data->statuses);
}

}  // namespace cryptmoor
