/*
 * Runs battles between a hero and an enemy on a fake clock and checks turn order, status ticks,
 * rewards, the ways a battle can end, and resuming from a save. A test creates the fighters, calls
 * StartBattle and then steps time until a condition holds, since turns and actions play out
 * through the scheduler. Results are read from the fighters and from what the recording game and
 * the counting stats collected. The battle manager and the game refer to each other, so the
 * fixture connects them after the base setup and clears the game's pointer before the base
 * teardown.
 */
#include "CharacterFixture.h"
#include "core/data/GameData.h"
#include "core/data/SnapshotGraph.h"

namespace cryptmoor::testing {
namespace {

class BattleTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    battle = std::make_unique<BattleManager>(time.scheduler, game);
    game.battle = battle.get();
  }
  void TearDown() override {
    game.battle = nullptr;
    CharacterTest::TearDown();
  }

  // Steps the clock until the condition holds (or the time is up); answers whether it held.
  template <class Condition>
  bool RunUntil(Condition condition, double seconds = 60.0) {
    // The condition is tested before each step and once more after the last, so an effect of the
    // final tick still counts. It runs once per tick, which lets Fight use it to act as well as to
    // test.
    for (int64_t tick = 0; tick < platform::GameClock::TicksFor(seconds); ++tick) {
      if (condition()) return true;
      time.Step();
    }
    return condition();
  }
  bool PlayerMayAct() {
    return battle->IsBattleActive() && battle->IsPlayerTurn() && battle->IsButtonsInteractable();
  }

  // A whole battle where the hero attacks whenever it may; answers the number of hero actions.
  int Fight(double seconds = 300.0) {
    int actions = 0;
    RunUntil(
        [&] {
          if (PlayerMayAct()) {
            // The counter counts calls, whether or not the action is accepted. Attack has a
            // cooldown of 0 in the fixture, so here it is ready on every hero turn.
            battle->PerformPlayerAction(SkillType::Attack);
            ++actions;
          }
          return !battle->IsBattleActive();
        },
        seconds);
    return actions;
  }

  int EnemyAttackLines() const {
    int n = 0;
    for (const auto& line : game.console) {
      const auto& m = line.message;
      // The first argument names the attacker, which tells the enemy's hits from the hero's.
      // Misses are logged under another key and are not counted. Messages without arguments must
      // be ruled out before the dereference.
      if ((m.message == "CONSOLE_MESSAGE_SUCCESS_ATTACK" || m.message == "CONSOLE_MESSAGE_SUCCESS_CRIT") && m.args &&
          (*m.args)[0] == "%RAT%") {
        ++n;
      }
    }
    return n;
  }

  std::unique_ptr<BattleManager> battle;
};

TEST_F(BattleTest, NeverStartsAgainstADeadEnemy) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy();
  enemy->Die(false);
  battle->StartBattle(*player, *enemy);
  EXPECT_FALSE(battle->IsBattleActive());
  EXPECT_EQ(stats.battles, 0);
}

TEST_F(BattleTest, WhoBegins) {
  struct Case {
    bool playerFast, enemyFast;
    bool playerAlways, playerNever;
  };
  const Case cases[] = {{true, false, true, false},
                        {false, true, false, true},
                        {false, false, false, false},
                        {true, true, false, false}};
  // Fast on one side alone decides who begins in every run. With both or neither having it, chance
  // decides, and the hero must begin more than 10 and fewer than 30 of the 40 battles. The seeds
  // are fixed, so the count is the same each time the test runs.
  for (const Case& c : cases) {
    int playerBegins = 0;
    const int runs = 40;
    for (int seed = 0; seed < runs; ++seed) {
      // Seeded before the fighters are made, so draws made during their creation belong to the
      // repeatable sequence too.
      random.InitState(seed);
      auto player = MakePlayer();
      auto enemy =
          MakeEnemy(1, c.enemyFast ? std::vector{LearnedSkill(SkillType::Fast)} : std::vector<LearnedSkill>{});
      if (c.playerFast) player->learnedSkills.emplace_back(SkillType::Fast, 1);
      game.console.clear();
      battle->StartBattle(*player, *enemy);
      const ConsoleLine* start = game.Find("CONSOLE_MESSAGE_START_TURN");
      ASSERT_NE(start, nullptr);
      bool playerFirst = battle->IsPlayerTurn();
      EXPECT_EQ(start->message.type, playerFirst ? ConsoleMessageType::Positive : ConsoleMessageType::Negative);
      playerBegins += playerFirst ? 1 : 0;
      // The fighters are destroyed at the end of each pass, so the battle has to let go of them
      // first and be ready for the next start.
      battle->Reset();
    }
    if (c.playerAlways) {
      EXPECT_EQ(playerBegins, runs);
    }
    if (c.playerNever) {
      EXPECT_EQ(playerBegins, 0);
    }
    if (!c.playerAlways && !c.playerNever) {
      EXPECT_GT(playerBegins, runs / 4);
      EXPECT_LT(playerBegins, runs * 3 / 4);
    }
  }
}

TEST_F(BattleTest, NewBattleClearsStunsAndAnnouncesItself) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy();
  player->AddStatus(StatusType::Stunned, 2);
  enemy->AddStatus(StatusType::Stunned, 2);
  battle->StartBattle(*player, *enemy);
  EXPECT_FALSE(player->HasStatus(StatusType::Stunned));
  EXPECT_FALSE(enemy->HasStatus(StatusType::Stunned));
  EXPECT_EQ(game.Count("CONSOLE_MESSAGE_BATTLE_STARTED"), 1);
  EXPECT_EQ(stats.battles, 1);
  EXPECT_EQ(game.currentScreen, ScreenType::Battle);
}

TEST_F(BattleTest, AStunnedHeroTicksThenLosesTheTurn) {
  auto player = MakePlayer();
  player->learnedSkills.emplace_back(SkillType::Fast, 1);
  auto enemy = MakeEnemy();
  // The statuses are added after the start because a new battle clears stuns. Fast gives the hero
  // the first turn, so the first tick is the hero's.
  battle->StartBattle(*player, *enemy);
  // Stunned for exactly this tick: noted before the tick, so the turn is still lost.
  player->AddStatus(StatusType::Stunned, 1);
  player->AddStatus(StatusType::Bleeding, 3);
  player->GetActiveSkill(SkillType::Retreat)->SetCurrentCoolDown(2);
  float before = player->Health();
  ASSERT_TRUE(RunUntil([&] { return game.Find("CONSOLE_MESSAGE_SKIP_TURN") != nullptr; }, 1.0));
  EXPECT_LT(player->Health(), before) << "bleeding ticked";
  EXPECT_EQ(player->GetActiveSkill(SkillType::Retreat)->CurrentCoolDown(), 1);
  EXPECT_FALSE(player->HasStatus(StatusType::Stunned));
  EXPECT_EQ(game.Find("CONSOLE_MESSAGE_SKIP_TURN")->message.type, ConsoleMessageType::Negative);
  EXPECT_FALSE(battle->IsButtonsInteractable());
  // The floating "TURN_SKIPPED" text waits for both statuses' pauses (0.5 s each), then the turn passes.
  time.StepSeconds(0.9);
  EXPECT_TRUE(player->characterVisuals.texts.empty() ||
              player->characterVisuals.texts.back().text != "%TURN_SKIPPED%");
  time.StepSeconds(0.2);
  ASSERT_FALSE(player->characterVisuals.texts.empty());
  EXPECT_EQ(player->characterVisuals.texts.back().text, "%TURN_SKIPPED%");
  // Either a hit or a miss proves that the turn reached the enemy.
  ASSERT_TRUE(RunUntil([&] { return EnemyAttackLines() + game.Count("CONSOLE_MESSAGE_FAIL_ATTACK") > 0; }, 3.0));
  EXPECT_FALSE(battle->IsPlayerTurn());
}

TEST_F(BattleTest, ABleedingTickThatKillsEndsTheBattleAndRewardsFollowTheDeathEffect) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy(1, {LearnedSkill(SkillType::Fast)});
  enemy->AddStatus(StatusType::Bleeding, 3);
  // Fast gives the enemy the first turn, and 2 health is little enough for the first bleeding tick
  // to kill it. The battle therefore ends before anyone attacks, and the death has to be credited
  // to the hero all the same.
  enemy->SetHealth(2.0f);
  battle->StartBattle(*player, *enemy);
  ASSERT_TRUE(RunUntil([&] { return !battle->IsBattleActive(); }, 2.0));
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_EQ(EnemyAttackLines(), 0) << "the dead enemy never acted";
  // The template's reward of 10 gold is paid within a fifth either way, so 8 to 12. Gold arrives
  // as the battle ends, while the 3 experience points come later.
  EXPECT_GE(playerInventory->Money(), 8);
  EXPECT_LE(playerInventory->Money(), 12);
  EXPECT_EQ(stats.kills, 1);
  EXPECT_EQ(stats.exits, 1);
  EXPECT_EQ(game.currentScreen, ScreenType::GameLevel);
  EXPECT_FLOAT_EQ(player->Experience(), 0.0f) << "experience waits for the death effect";
  EXPECT_TRUE(player->lockMovement);
  time.StepSeconds(1.6);
  EXPECT_FLOAT_EQ(player->Experience(), 3.0f);
  EXPECT_TRUE(enemy->isDestroyed);
  time.StepSeconds(1.0);
  EXPECT_FALSE(player->lockMovement) << "unlocked once the fighters slid back";
  EXPECT_FLOAT_EQ(player->localPosition.x, 0.0f);
}

TEST_F(BattleTest, AWholeBattleEndsWithOneDead) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy();
  battle->StartBattle(*player, *enemy);
  int actions = Fight();
  EXPECT_FALSE(battle->IsBattleActive());
  // Exactly one of the two is dead: the inequality fails both when both died and when both
  // survived.
  EXPECT_TRUE(enemy->IsDead() != player->IsDead());
  EXPECT_GE(actions, 4) << "50 health at most 12 a hit";
  EXPECT_EQ(stats.exits, 1);
}

TEST_F(BattleTest, ARetreatEndsTheBattleThroughTheRoomTest) {
  auto player = MakePlayer();
  player->learnedSkills.emplace_back(SkillType::Fast, 1);
  auto enemy = MakeEnemy();
  battle->StartBattle(*player, *enemy);
  ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 2.0));
  battle->PerformPlayerAction(SkillType::Retreat);
  EXPECT_TRUE(battle->IsBattleActive()) << "the move lands after the perform time";
  // Nobody dies here. The hero moves from room 1 to room 0 once the 0.5 second perform time has
  // passed, and the battle ends because the fighters no longer share a room.
  ASSERT_TRUE(RunUntil([&] { return !battle->IsBattleActive(); }, 2.0));
  EXPECT_FALSE(player->IsDead());
  EXPECT_FALSE(enemy->IsDead());
  EXPECT_EQ(player->LocationRoom(), RoomAt(0));
  EXPECT_EQ(stats.retreats, 1);
}

TEST_F(BattleTest, AFleeingEnemyEndsTheBattleAndIsNotTheHerosRetreat) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy(1, {LearnedSkill(SkillType::Fast), LearnedSkill(SkillType::Retreat)});
  enemy->aiTypes = {AIType::Retreat};
  // 5 of 50 health makes the retreating behaviour choose flight. The enemy faces right, so it
  // leaves for room 2, away from the hero's own way back to room 0.
  enemy->SetHealth(5.0f);
  battle->StartBattle(*player, *enemy);
  ASSERT_TRUE(RunUntil([&] { return !battle->IsBattleActive(); }, 4.0));
  EXPECT_EQ(enemy->LocationRoom(), RoomAt(2));
  // The hero was placed in room 1 too, yet the room must report no occupant once the enemy is
  // gone: the hero does not count as one.
  EXPECT_EQ(RoomAt(1)->Occupant(), nullptr);
  EXPECT_EQ(RoomAt(2)->Occupant(), enemy.get());
  EXPECT_EQ(stats.retreats, 0);
  EXPECT_EQ(game.TurnNumber(), 1) << "the enemy's move makes a level turn";
}

TEST_F(BattleTest, AnEnemyRoarEndsTheBattleThroughTheRoomTest) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy(1, {LearnedSkill(SkillType::Fast), LearnedSkill(SkillType::Roar)});
  enemy->aiTypes = {AIType::RoarAndSwitch};
  // This rewrites the shared enemy template, so the first enemy has to keep the Roar it was given
  // at creation. The hero is driven from room 1 into room 0, where this second enemy stands, and
  // must arrive alive.
  auto friendBehind = MakeEnemy(0);
  battle->StartBattle(*player, *enemy);
  ASSERT_TRUE(RunUntil([&] { return !battle->IsBattleActive(); }, 4.0));
  EXPECT_EQ(player->LocationRoom(), RoomAt(0));
  EXPECT_FALSE(player->IsDead());
}

TEST_F(BattleTest, AnEnemyUsesOneItemAndStillActsOnce) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy(1, {LearnedSkill(SkillType::Fast)});
  enemy->aiTypes = {AIType::Heal};
  enemyInventory->AddCard("bandage");
  enemyInventory->AddCard("bandage");
  enemy->AddStatus(StatusType::Bleeding, 3);
  battle->StartBattle(*player, *enemy);
  ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 6.0));
  EXPECT_EQ(game.used, (std::vector<std::string>{"bandage"}));
  EXPECT_EQ(enemyInventory->cards.size(), 1u);
  EXPECT_FALSE(enemy->HasStatus(StatusType::Bleeding));
  EXPECT_EQ(EnemyAttackLines(), 1);
}

TEST_F(BattleTest, ActionsOutsideTheHerosTurnAreIgnored) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy(1, {LearnedSkill(SkillType::Fast)});
  battle->StartBattle(*player, *enemy);
  battle->PerformPlayerAction(SkillType::Attack);
  EXPECT_FLOAT_EQ(enemy->Health(), 50.0f);
  EXPECT_EQ(player->GetActiveSkill(SkillType::Attack)->CurrentCoolDown(), 0);
  ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 4.0));
  player->GetActiveSkill(SkillType::Retreat)->SetCurrentCoolDown(2);
  battle->PerformPlayerAction(SkillType::Retreat);
  EXPECT_TRUE(PlayerMayAct()) << "a skill on cooldown is refused and costs no turn";
  // Punch has a definition in the fixture, but this hero has not learned it.
  battle->PerformPlayerAction(SkillType::Punch);
  EXPECT_TRUE(PlayerMayAct()) << "an unknown skill too";
}

// ---- saving in the middle of a battle ----

TEST_F(BattleTest, ALoadedBattleResumesWithoutStartRollsMessagesOrASecondTick) {
  auto player = MakePlayer();
  player->learnedSkills.emplace_back(SkillType::Fast, 1);
  auto enemy = MakeEnemy();
  battle->StartBattle(*player, *enemy);
  player->AddStatus(StatusType::Bleeding, 3);
  enemy->AddStatus(StatusType::Stunned, 3);
  player->GetActiveSkill(SkillType::Retreat)->SetCurrentCoolDown(3);
  // Waiting until the hero may act puts the save after this turn's tick: bleeding and the Retreat
  // cooldown have both gone from 3 to 2. A resumed battle that ticked again would show 1.
  ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 2.0));
  ASSERT_EQ(player->GetStatus(StatusType::Bleeding)->currentDuration, 2);
  ASSERT_EQ(player->GetActiveSkill(SkillType::Retreat)->CurrentCoolDown(), 2);
  float health = player->Health();

  // Save through the file format.
  auto gameData =
      GameData::Create(Difficulty::Regular, std::static_pointer_cast<PlayerData>(player->CreateSnapshot()),
                       HeroType::Catgirl, 7, false);
  gameData->battleData = battle->CreateSnapshot();
  auto level = std::make_shared<LevelData>();
  // The enemy is saved as part of its room, not of the battle record, so a level with just that
  // room is enough to carry it.
  auto room = std::make_shared<RoomData>();
  room->location = Cell(1, 0);
  room->type = RoomType::Corridor;
  room->character = enemy->CreateSnapshot();
  level->rooms.push_back(room);
  gameData->levelsData.push_back(level);
  std::vector<uint8_t> bytes = SnapshotGraph::Encode(*gameData);
  std::string error;
  auto loaded = SnapshotGraph::DecodeGameData(bytes, error);
  ASSERT_NE(loaded, nullptr) << error;

  // A fresh world from the file.
  battle.reset();
  enemy.reset();
  player.reset();
  game.console.clear();
  arena = Arena::Row(4, RoomType::Corridor);
  auto battle2 = std::make_unique<BattleManager>(time.scheduler, game);
  game.battle = battle2.get();
  // The saved state must be in place before StartBattle, which then resumes instead of opening a
  // new battle.
  battle2->SetState(loaded->battleData);
  auto player2 = std::make_unique<Player>(game, &heroTemplate, std::make_unique<FakeInventory>(defs.spawner));
  player2->SetState(loaded->player);
  // The last argument is false for restored characters, where the fixture's makers pass true for
  // new ones. SetState comes first, so Init works on the loaded values.
  player2->Init(RoomAt(1), loaded->player->roomOrientation, false);
  game.activePlayer = player2.get();
  auto enemyRecord = std::dynamic_pointer_cast<EnemyData>(loaded->levelsData.at(0)->rooms.at(0)->character);
  ASSERT_NE(enemyRecord, nullptr);
  auto enemy2 = std::make_unique<Enemy>(game, &enemyTemplate, std::make_unique<FakeInventory>(defs.spawner));
  enemy2->SetState(enemyRecord);
  enemy2->Init(RoomAt(1), enemyRecord->roomOrientation, false);

  // Taken after both fighters are set up, so any difference in the generator could only come from
  // resuming the battle.
  auto randomBefore = random.GetState();
  battle2->StartBattle(*player2, *enemy2);
  ASSERT_TRUE(RunUntil([&] { return battle2->IsButtonsInteractable(); }, 2.0));
  EXPECT_EQ(random.GetState(), randomBefore) << "no start roll";
  EXPECT_TRUE(battle2->IsPlayerTurn());
  EXPECT_EQ(game.Count("CONSOLE_MESSAGE_BATTLE_STARTED"), 0);
  EXPECT_EQ(game.Count("CONSOLE_MESSAGE_START_TURN"), 0);
  EXPECT_TRUE(enemy2->HasStatus(StatusType::Stunned)) << "a resumed battle keeps stuns";
  EXPECT_EQ(player2->GetStatus(StatusType::Bleeding)->currentDuration, 2) << "no second tick";
  EXPECT_EQ(player2->GetActiveSkill(SkillType::Retreat)->CurrentCoolDown(), 2);
  EXPECT_FLOAT_EQ(player2->Health(), health);
  EXPECT_EQ(enemy2->GetActiveSkill(SkillType::Attack)->CurrentCoolDown(), 0) << "enemy cooldowns are not saved";

  // And the battle goes on from there.
  battle2->PerformPlayerAction(SkillType::Attack);
  ASSERT_TRUE(RunUntil([&] { return game.Find("CONSOLE_MESSAGE_SKIP_TURN") != nullptr; }, 3.0))
      << "the stunned enemy skips";
  // battle2 is local and is gone before TearDown runs, so the game's pointer is cleared here.
  game.battle = nullptr;
}

}  // namespace
}  // namespace cryptmoor::testing
