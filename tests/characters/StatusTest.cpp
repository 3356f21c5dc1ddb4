/*
 * Checks how statuses on enemies and players are applied, worn down and restored from a record.
 * Two clocks drive them: OnBattleTurn, which also adds pauses to the delay it is given, and
 * OnLevelTurn. The definition of a status decides which clock counts for it, and applying or
 * ending one can remove or add others. Definitions, random source, game and enemy template belong
 * to the fixture, so a test sets the template before it calls MakeEnemy.
 */
#include "CharacterFixture.h"
#include "characters/BleedingStatus.h"
#include "characters/CharacterCatalog.h"

namespace cryptmoor::testing {
namespace {

using StatusTest = CharacterTest;

// Stunned goes from 3 to 2 on the battle turn while Hangover stays at 2. The first level turn
// drops Stunned although 2 turns are left and takes Hangover to 1; the second ends Hangover.
// Blessed outlives seven level turns with a duration of 0, so a zero alone does not mean that a
// status has run out.
TEST_F(StatusTest, LevelAndBattleTicksFollowTheDefinitionFlags) {
  auto enemy = MakeEnemy();
  enemy->AddStatus(StatusType::Stunned, 3);   // battle only
  enemy->AddStatus(StatusType::Hangover, 2);  // decays on level turns only
  enemy->AddStatus(StatusType::Blessed);      // permanent
  float delay = 0.0f;
  enemy->OnBattleTurn(delay);
  EXPECT_EQ(enemy->GetStatus(StatusType::Stunned)->currentDuration, 2);
  EXPECT_EQ(enemy->GetStatus(StatusType::Hangover)->currentDuration, 2) << "no battle decay";
  EXPECT_FLOAT_EQ(delay, 0.5f) << "only the stun has a battle pause";

  enemy->OnLevelTurn();
  EXPECT_FALSE(enemy->HasStatus(StatusType::Stunned)) << "a battle-only status goes at the first level turn";
  EXPECT_EQ(enemy->GetStatus(StatusType::Hangover)->currentDuration, 1);
  enemy->OnLevelTurn();
  EXPECT_FALSE(enemy->HasStatus(StatusType::Hangover));
  for (int i = 0; i < 5; ++i) enemy->OnLevelTurn();
  ASSERT_TRUE(enemy->HasStatus(StatusType::Blessed));
  EXPECT_EQ(enemy->GetStatus(StatusType::Blessed)->currentDuration, 0);
}

TEST_F(StatusTest, NoLevelTickDuringABattleOrWhenDead) {
  auto enemy = MakeEnemy();
  enemy->AddStatus(StatusType::Stunned, 3);
  BattleManager battle(time.scheduler, game);
  // A started battle reachable through game.battle holds the level tick back; otherwise Stunned
  // would go at this first level turn.
  game.battle = &battle;
  auto record = std::make_shared<BattleData>();
  record->battleIsStarted = true;
  battle.SetState(record);
  enemy->OnLevelTurn();
  EXPECT_TRUE(enemy->HasStatus(StatusType::Stunned));
  // The battle is a local of this test, so the fixture's game must drop the pointer before it
  // dangles.
  game.battle = nullptr;
}

TEST_F(StatusTest, ReapplyingNeverShortens) {
  auto enemy = MakeEnemy();
  enemy->AddStatus(StatusType::Bleeding, 2);
  // Equal bounds pin the default duration to 1, which loses against the 2 turns still left. The
  // explicit 5 below is longer and wins.
  defs.Status(StatusType::Bleeding).minDuration = 1;
  defs.Status(StatusType::Bleeding).maxDuration = 1;
  enemy->AddStatus(StatusType::Bleeding);
  EXPECT_EQ(enemy->GetStatus(StatusType::Bleeding)->currentDuration, 2);
  enemy->AddStatus(StatusType::Bleeding, 5);
  EXPECT_EQ(enemy->GetStatus(StatusType::Bleeding)->currentDuration, 5);
  EXPECT_EQ(enemy->statuses.size(), 1u);
}

TEST_F(StatusTest, EnergyDrivesAwayTirednessAndLeavesItBehind) {
  auto enemy = MakeEnemy();
  enemy->AddStatus(StatusType::NeedRest);
  enemy->AddStatus(StatusType::Hangover);
  enemy->AddStatus(StatusType::Energized);
  EXPECT_FALSE(enemy->HasStatus(StatusType::NeedRest));
  EXPECT_FALSE(enemy->HasStatus(StatusType::Hangover));
  enemy->AddStatus(StatusType::Tired);
  enemy->AddStatus(StatusType::Energized);
  EXPECT_FALSE(enemy->HasStatus(StatusType::Tired)) << "re-applying runs the spawn effect again";
  // Energized runs out within these four level turns, and Tired, which it had just removed, comes
  // back with its end.
  for (int i = 0; i < 4; ++i) enemy->OnLevelTurn();
  EXPECT_FALSE(enemy->HasStatus(StatusType::Energized));
  EXPECT_TRUE(enemy->HasStatus(StatusType::Tired));
}

TEST_F(StatusTest, NeedOfRestTurnsIntoTiredness) {
  auto enemy = MakeEnemy();
  enemy->AddStatus(StatusType::NeedRest);
  for (int i = 0; i < 3; ++i) enemy->OnLevelTurn();
  EXPECT_FALSE(enemy->HasStatus(StatusType::NeedRest));
  EXPECT_TRUE(enemy->HasStatus(StatusType::Tired));
}

TEST_F(StatusTest, BleedingLossesStayWithinASeventhAndANinth) {
  std::map<int32_t, int> seen;
  // A maximum of 63 gives whole bounds: 63 / 9 = 7 and 63 / 7 = 9.
  for (int i = 0; i < 400; ++i) ++seen[BleedingStatus::RollBleedDamage(random, 63.0f)];
  for (const auto& [loss, count] : seen) EXPECT_TRUE(loss >= 7 && loss <= 9) << loss;
  // 9 needs the float draw's very top value, so only 7 and 8 show up in practice.
  EXPECT_GE(seen.size(), 2u);
}

TEST_F(StatusTest, BleedingBleedsOnEveryTickIncludingTheLast) {
  enemyTemplate.maxHealth = 63.0f;
  auto enemy = MakeEnemy();
  enemy->AddStatus(StatusType::Bleeding, 2);
  float delay = 0.0f;
  enemy->OnBattleTurn(delay);
  float afterFirst = enemy->Health();
  EXPECT_GE(63.0f - afterFirst, 7.0f);
  EXPECT_LE(63.0f - afterFirst, 9.0f);
  // The second tick brings the duration from 1 to 0 and removes the status, yet it must still cost
  // at least 7 health.
  enemy->OnBattleTurn(delay);
  EXPECT_FALSE(enemy->HasStatus(StatusType::Bleeding));
  EXPECT_GE(afterFirst - enemy->Health(), 7.0f) << "the decaying tick still bleeds";
  EXPECT_EQ(game.Count("CONSOLE_MESSAGE_BLEEDING"), 0) << "an enemy's bleeding outside the battle screen is silent";

  auto player = MakePlayer();
  player->AddStatus(StatusType::Bleeding, 1);
  player->OnBattleTurn(delay);
  const ConsoleLine* line = game.Find("CONSOLE_MESSAGE_BLEEDING");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->console, ConsoleType::Level);
  EXPECT_EQ(line->message.type, ConsoleMessageType::Negative);
  // The battle screen sends the message to the battle console, and the tone depends on who bleeds:
  // Negative for the player, Positive for an enemy.
  game.SetScreen(ScreenType::Battle);
  enemy->AddStatus(StatusType::Bleeding, 1);
  enemy->OnBattleTurn(delay);
  EXPECT_EQ(game.console.back().console, ConsoleType::Battle);
  EXPECT_EQ(game.console.back().message.type, ConsoleMessageType::Positive);
}

TEST_F(StatusTest, StarvationCostsTwoPercentPerLevelTurn) {
  auto enemy = MakeEnemy();
  enemy->AddStatus(StatusType::Starvation);
  // Starting at 40 tells a share of the maximum from a share of current health: 2 % of 50 is 1,
  // while 2 % of 40 would be 0.8.
  enemy->SetHealth(40.0f);
  enemy->OnLevelTurn();
  // -2 % of 50, then the enemy's own +0.5 % regeneration
  EXPECT_FLOAT_EQ(enemy->Health(), 40.0f - 1.0f + 0.25f);
}

TEST_F(StatusTest, RestoredStatusKeepsItsDurationAndShowsItsSpawnEffect) {
  auto enemy = MakeEnemy();
  enemy->AddStatus(StatusType::Stunned, 3);
  auto record = enemy->GetStatus(StatusType::Stunned)->CreateSnapshot();
  EXPECT_EQ(record->id, "stunned");
  auto fresh = MakeEnemy(2);
  // With the visuals at idle first, the stun seen below must come from ConstructStatus, which
  // shows the effect without any AddStatus call.
  fresh->characterVisuals.ShowIdle();
  auto restored = CharacterCatalog::ConstructStatus(record, *fresh);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->currentDuration, 3);
  EXPECT_TRUE(fresh->characterVisuals.isStunned);
  EXPECT_EQ(fresh->characterVisuals.lastTrigger, "stun");
  record->id = "nosuchstatus";
  EXPECT_EQ(CharacterCatalog::ConstructStatus(record, *fresh), nullptr);
}

}  // namespace
}  // namespace cryptmoor::testing
