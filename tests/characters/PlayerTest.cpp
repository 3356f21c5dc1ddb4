/*
 * Builds a hero through the character fixture, puts it in a chosen state and checks what turns,
 * sleep, hunger, experience, death and walking do to it. Instant effects are read from the player
 * right after the call, while delayed ones need time.StepSeconds to run the scheduled work first.
 * Effects outside the player show up in the shared game object as messages, dialogs and counters.
 * That object outlives the passes of a table loop, so several tests reset its turn number or
 * dialogs between cases.
 */
#include "CharacterFixture.h"
#include "platform/Localization.h"

namespace cryptmoor::testing {
namespace {

class PlayerTest : public CharacterTest {
 protected:
  // Entry i is the price of leaving level i + 1, so {10, 20, 30} lets a hero reach level 4. The
  // game receives a pointer to the member and not a copy, so a second call changes the table the
  // game already uses.
  void SetLevels(std::vector<int32_t> experience) {
    levels.clear();
    for (int32_t e : experience) {
      PlayerLevel level;
      level.experienceNeeded = e;
      // The order matters: these become buttons 0 and 1 of a level-up dialog. The first adds 3 to
      // evasion, the second multiplies maximum health by 1.1.
      level.statModifiers = {StatModifier{StatType::Evasion, false, 3.0f},
                             StatModifier{StatType::MaxHealth, true, 1.1f}};
      levels.push_back(level);
    }
    game.playerLevels = &levels;
  }
  std::vector<PlayerLevel> levels;
};

TEST_F(PlayerTest, StartOfARun) {
  struct Case {
    HeroType hero;
    float capacity;
    int32_t money;
    bool sword;
  };
  const Case cases[] = {{HeroType::Catgirl, 5.0f, 0, false},
                        {HeroType::Entrepreneur, 8.0f, 200, false},
                        {HeroType::Warrior, 5.0f, 0, true}};
  for (const Case& c : cases) {
    auto player = MakePlayer(c.hero);
    EXPECT_FLOAT_EQ(player->Health(), 70.0f);
    EXPECT_FLOAT_EQ(player->Hunger(), 70.0f);
    EXPECT_FLOAT_EQ(player->SpecialRolls(), 2.0f);
    EXPECT_FLOAT_EQ(player->MaxRolls(), 3.0f);
    EXPECT_FLOAT_EQ(player->Capacity(), c.capacity);
    EXPECT_EQ(playerInventory->Money(), c.money);
    EXPECT_EQ(playerInventory->IsEquipped("trainingsword"), c.sword);
  }
}

TEST_F(PlayerTest, LevelTurnCostsFoodAndRegenerates) {
  struct Case {
    Difficulty difficulty;
    bool lightweight;
    float hunger;
  };
  // A turn costs 1 food on Regular, 0.75 on Casual and 1.25 on Extreme. Lightweight multiplies
  // that cost by 0.75, so the last case pays 0.9375 and ends at 69.0625.
  const Case cases[] = {{Difficulty::Regular, false, 69.0f},
                        {Difficulty::Casual, false, 69.25f},
                        {Difficulty::Extreme, false, 68.75f},
                        {Difficulty::Extreme, true, 70.0f - 0.75f * 1.25f}};
  for (const Case& c : cases) {
    game.difficulty = c.difficulty;
    auto player = MakePlayer();
    if (c.lightweight) player->learnedSkills.emplace_back(SkillType::Lightweight, 1);
    game.MakeTurn();
    EXPECT_FLOAT_EQ(player->Hunger(), c.hunger);
    // Regeneration ignores difficulty and Lightweight: health gains 0.5 and special rolls gain
    // 0.03 in the four cases.
    EXPECT_FLOAT_EQ(player->Health(), 70.5f);
    EXPECT_FLOAT_EQ(player->SpecialRolls(), 2.03f);
  }
}

TEST_F(PlayerTest, ALevelTurnDuringABattleFeedsButDoesNotTickStatuses) {
  auto player = MakePlayer();
  player->AddStatus(StatusType::Stunned, 2);
  BattleManager battle(time.scheduler, game);
  auto record = std::make_shared<BattleData>();
  // The started flag in the restored record is what puts the game in a battle without running a
  // real one.
  record->battleIsStarted = true;
  battle.SetState(record);
  game.battle = &battle;
  game.MakeTurn();
  EXPECT_TRUE(player->HasStatus(StatusType::Stunned));
  // The duration must still be 2, since a battle counts statuses down by its own turns. Food and
  // health below change as on an ordinary level turn.
  EXPECT_EQ(player->GetStatus(StatusType::Stunned)->currentDuration, 2);
  EXPECT_FLOAT_EQ(player->Hunger(), 69.0f);
  EXPECT_FLOAT_EQ(player->Health(), 70.5f);
  // The battle is a local declared after the player and is destroyed before it, so the game must
  // let go of the pointer while it is still valid.
  game.battle = nullptr;
}

TEST_F(PlayerTest, NeedOfRestComesExactlyAtItsTurn) {
  struct Case {
    HeroType hero;
    int32_t turn;
  };
  for (const Case& c : {Case{HeroType::Catgirl, 30}, Case{HeroType::Monk, 30}, Case{HeroType::Warrior, 60}}) {
    // The game is shared by the cases, so the count has to restart or the second hero would begin
    // at a late turn.
    game.turnNumber = 0;
    auto player = MakePlayer(c.hero);
    player->lastSleepTurn = 5;
    player->SetHunger(100.0f);
    // With a limit of 30 and the last sleep on turn 5, turns 1 to 34 must stay free of the status
    // and turn 35 must bring it. The Warrior's limit of 60 moves that to turn 65.
    for (int32_t turn = 1; turn < 5 + c.turn; ++turn) {
      game.MakeTurn();
      // Refilled after each turn so that the food cost does not build up over the long run and
      // bring hunger effects into the test.
      player->SetHunger(100.0f);
      ASSERT_FALSE(player->HasStatus(StatusType::NeedRest)) << "turn " << game.TurnNumber();
    }
    game.MakeTurn();
    EXPECT_TRUE(player->HasStatus(StatusType::NeedRest)) << "turn " << game.TurnNumber();
  }
}

TEST_F(PlayerTest, HungerIsClampedAndOnlyTheFattyOvereats) {
  struct Case {
    HeroType hero;
    float start, eat, hunger, health;
  };
  // 95 + 20 is 115, which is clamped to 100. The Fatty turns the 15 left over into health, 60 to
  // 75, while the Catgirl loses it. Going below zero, 10 - 30, stops at 0 and takes nothing from
  // health.
  const Case cases[] = {{HeroType::Fatty, 95.0f, 20.0f, 100.0f, 60.0f + 15.0f},
                        {HeroType::Catgirl, 95.0f, 20.0f, 100.0f, 60.0f},
                        {HeroType::Fatty, 10.0f, -30.0f, 0.0f, 60.0f}};
  for (const Case& c : cases) {
    auto player = MakePlayer(c.hero);
    player->SetHealth(60.0f);
    player->SetHunger(c.start);
    player->SetHunger(player->Hunger() + c.eat);
    EXPECT_FLOAT_EQ(player->Hunger(), c.hunger);
    EXPECT_FLOAT_EQ(player->Health(), c.health);
    // Starvation follows from hunger being exactly 0, so SetHunger has to update the status as
    // well as the number.
    EXPECT_EQ(player->HasStatus(StatusType::Starvation), c.hunger == 0.0f);
  }
}

TEST_F(PlayerTest, SleepAndHealArithmetic) {
  // Sleep turns food into health at 2.5 health per unit and keeps 15 units back. With 40 food, 25
  // are available and the 50 missing health needs 20, so the heal is complete. With 30 food, 15
  // are available and give 37.5, which ends at 87.5 before the level turn adds its 0.5.
  struct Case {
    float hunger, health;
    float hungerAfter, healthAfter;
    const char* message;
  };
  // Hunger after the heal, minus the sleep's own 10, minus 1 for the level turn the sleep makes.
  const Case cases[] = {
      {40.0f, 50.0f, 20.0f - 10.0f - 1.0f, 100.0f, "MESSAGE_GOOD_SLEEP_AND_HEAL"},  // needed 20, available 25
      {30.0f, 50.0f, 15.0f - 10.0f - 1.0f, 87.5f + 0.5f, "MESSAGE_BAD_SLEEP"},      // available 15 heals 37.5
  };
  for (const Case& c : cases) {
    auto player = MakePlayer();
    player->SetHealth(c.health);
    player->SetHunger(c.hunger);
    player->AddStatus(StatusType::Tired);
    // The sleep makes a level turn itself, yet lastSleepTurn is expected to be 17, so the turn has
    // to be stored before that level turn advances the count.
    game.turnNumber = 17;
    player->SleepAndHeal();
    EXPECT_FLOAT_EQ(player->Health(), c.healthAfter);
    EXPECT_FLOAT_EQ(player->Hunger(), c.hungerAfter);
    EXPECT_NE(game.Find(c.message), nullptr);
    EXPECT_FALSE(player->HasStatus(StatusType::Tired));
    EXPECT_EQ(player->lastSleepTurn, 17);
    EXPECT_TRUE(player->lockMovement);
    // Health, hunger and status change at once, but movement stays locked until the scheduled end
    // of the sleep, which 2.1 seconds is enough to reach.
    time.StepSeconds(2.1);
    EXPECT_FALSE(player->lockMovement);
    EXPECT_EQ(game.dialogs.size(), 1u);
    // Dialogs pile up in the shared game, so without this the second case would count two.
    game.dialogs.clear();
  }
}

TEST_F(PlayerTest, LevelUpsAlternateDamageAndHealthAndPayEachLevelsPrice) {
  SetLevels({10, 20, 30});
  auto player = MakePlayer();
  player->SetExperience(9.0f);
  EXPECT_EQ(player->Level(), 1);
  // 35 - 10 leaves 25 at level 2, and 25 - 20 leaves 5 at level 3, which is short of the next
  // price of 30. One call can therefore gain several levels, with one dialog for each.
  player->SetExperience(35.0f);  // 10 for level 2, then 20 for level 3
  EXPECT_EQ(player->Level(), 3);
  EXPECT_FLOAT_EQ(player->Experience(), 5.0f);
  // The fixed reward depends on the level reached: an even level adds 5 maximum health, an odd one
  // adds 1 damage.
  EXPECT_FLOAT_EQ(player->damage, 11.0f) << "level 3 is odd";
  EXPECT_FLOAT_EQ(player->maxHealth, 105.0f) << "level 2 is even";
  ASSERT_EQ(game.dialogs.size(), 2u);
  // Button slots are optional values, so the slot is checked before it is read.
  ASSERT_TRUE(game.dialogs[1].buttons[1].has_value());
  EXPECT_EQ(game.dialogs[1].buttons[1]->buttonTitle, "*1.1 %maxhealth%");
  // The chosen bonus is applied when the button's action runs, not when the dialog opens. The two
  // dialogs are independent, so each one grants its own bonus.
  game.dialogs[0].buttons[0]->action();
  EXPECT_FLOAT_EQ(player->evasion, 3.0f);
  game.dialogs[1].buttons[1]->action();
  EXPECT_FLOAT_EQ(player->maxHealth, 105.0f * 1.1f);

  // 5 + 1000 is 1005, and level 4 costs 30, which leaves 975. The table has no further price, so
  // the rest is kept unspent.
  player->SetExperience(player->Experience() + 1000.0f);
  EXPECT_EQ(player->Level(), 4) << "the last level";
  EXPECT_FLOAT_EQ(player->Experience(), 975.0f) << "experience beyond the last level accumulates";
}

// Stat names are capitalised terms; inside the level-up sentence and on the bonus buttons they read in
// lower case, in Cyrillic as in Latin.
TEST_F(PlayerTest, LevelUpTextsLowerTheStatNamesInEveryScript) {
  // The localization is process-wide, so a copy is kept and put back at the end for the tests that
  // follow.
  const platform::Localization before = platform::GlobalLocalization();
  struct Case {
    const char* language;
    std::unordered_map<std::string, std::string> terms;
    const char* text;
    const char* firstBonus;
  };
  const Case cases[] = {
      {"en",
       {{"MESSAGE_LEVEL_UP", "Level {0}! You get {1}. Pick a bonus:"}, {"DAMAGE", "Damage"}, {"EVASION", "Evasion"}},
       "Level 3! You get +1 damage. Pick a bonus:",
       "+3% evasion"},
      {"uk",
       {{"MESSAGE_LEVEL_UP", "Рівень {0}! Ви отримуєте {1}. Оберіть бонус:"},
        {"DAMAGE", "Шкода"},
        {"EVASION", "Ухилення"}},
       "Рівень 3! Ви отримуєте +1 шкода. Оберіть бонус:",
       "+3% ухилення"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    platform::Localization localization;
    localization.AddLanguage(c.language, c.terms);
    localization.SetCurrentLanguage(c.language);
    platform::SetGlobalLocalization(std::move(localization));
    SetLevels({10, 20});
    game.dialogs.clear();
    auto player = MakePlayer();
    // 30 is exactly 10 + 20, so the hero lands on level 3 with nothing left. The second dialog is
    // the one checked: level 3 is odd, so its text names the damage reward.
    player->SetExperience(30.0f);
    ASSERT_EQ(game.dialogs.size(), 2u);
    EXPECT_EQ(game.dialogs[1].question, c.text);
    ASSERT_TRUE(game.dialogs[1].buttons[0].has_value());
    EXPECT_EQ(game.dialogs[1].buttons[0]->buttonTitle, c.firstBonus);
  }
  platform::SetGlobalLocalization(before);
}

TEST_F(PlayerTest, LearningPaysThePriceOfTheNextLevel) {
  // The reference is not const: the prices set here are the ones LearnSkill reads, because the
  // same object is passed to it.
  auto& punch = defs.Skill(SkillType::Punch);
  punch.skillLevels[0].pointsPrice = 2;
  punch.skillLevels[1].pointsPrice = 3;
  auto player = MakePlayer();
  player->SetSkillPoints(1);
  EXPECT_FALSE(player->LearnSkill(punch));
  // 5 points cover both prices, 2 for level 1 and 3 for level 2. The first call adds the skill,
  // the second raises the same skill to level 2, and the balance ends at 0.
  player->SetSkillPoints(5);
  EXPECT_TRUE(player->LearnSkill(punch));
  ASSERT_NE(player->GetActiveSkill(SkillType::Punch), nullptr);
  EXPECT_TRUE(player->LearnSkill(punch));
  EXPECT_EQ(player->GetActiveSkill(SkillType::Punch)->skillLevel, 2);
  EXPECT_EQ(player->SkillPoints(), 0);
  player->SetSkillPoints(1000);
  EXPECT_FALSE(player->LearnSkill(punch)) << "past the last level";
  // Beyond the last level the price is the largest int32_t value, so the ordinary comparison with
  // the balance refuses the purchase.
  EXPECT_EQ(punch.SkillPointsNeeded(punch.MaxLevel() + 1), 2147483647);
}

TEST_F(PlayerTest, VisionRingGrantsNightVision) {
  auto player = MakePlayer();
  EXPECT_FALSE(player->HasSkill(SkillType::NightVision));
  // The ring is equipped after the hero was built and nothing is notified, so HasSkill has to look
  // at the equipment on each call and cannot rely on the learned list alone.
  playerInventory->equippedIds.push_back("visionring");
  EXPECT_TRUE(player->HasSkill(SkillType::NightVision));
  auto passives = player->GetPassiveSkillsInfo(false);
  ASSERT_EQ(passives.size(), 1u);
  EXPECT_EQ(passives[0]->type, SkillType::NightVision);
}

TEST_F(PlayerTest, GothResurrectsOnceAtHalfHealthWithAtLeastHalfHunger) {
  game.resurrectRoom = RoomAt(3);
  auto player = MakePlayer(HeroType::Goth);
  // 20 is below half, so the revival has to raise hunger to 50 as well as set health to 50.
  player->SetHunger(20.0f);
  player->SetHealth(0.0f);
  EXPECT_TRUE(player->IsDead());
  EXPECT_TRUE(player->lockMovement);
  // Revival is scheduled: after one second the hero is alive in the resurrect room, and the
  // movement lock goes half a second later.
  time.StepSeconds(1.0);
  EXPECT_FALSE(player->IsDead());
  EXPECT_EQ(player->LocationRoom(), RoomAt(3));
  EXPECT_FLOAT_EQ(player->Health(), 50.0f);
  EXPECT_FLOAT_EQ(player->Hunger(), 50.0f);
  EXPECT_NE(game.Find("CONSOLE_MESSAGE_RESURECTION"), nullptr);
  time.StepSeconds(0.5);
  EXPECT_FALSE(player->lockMovement);
  EXPECT_EQ(game.gameOvers, 0);

  // The single revival is used up, so this death takes the ordinary path: the revival count stays
  // at 1 and the game over arrives.
  player->SetHealth(0.0f);
  EXPECT_TRUE(player->IsDead());
  time.StepSeconds(2.0);
  EXPECT_EQ(game.resurrections, 1);
  EXPECT_EQ(game.gameOvers, 1) << "the second death ends the run after the death effect";
}

TEST_F(PlayerTest, OtherHeroesDieAtOnce) {
  auto player = MakePlayer(HeroType::Monk);
  // Health is clamped, so -5 is stored as 0. The message comes at once, but the game over waits
  // for the death effect.
  player->SetHealth(-5.0f);
  EXPECT_TRUE(player->IsDead());
  EXPECT_FLOAT_EQ(player->Health(), 0.0f);
  EXPECT_NE(game.Find("CONSOLE_MESSAGE_GAME_OVER"), nullptr);
  EXPECT_EQ(game.gameOvers, 0);
  time.StepSeconds(1.6);
  EXPECT_EQ(game.gameOvers, 1);
  player->TakeDamage(5, 0.0f);
  EXPECT_EQ(player->characterVisuals.texts.size(), 0u) << "a dead character takes no damage";
}

TEST_F(PlayerTest, WalkToAnItemEndsBesideItAndThenUsesIt) {
  auto player = MakePlayer();
  bool used = false;
  // The walk starts at x = 0 and stops 8 units short of the item, at -32, on its right side. The
  // callback must wait for the arrival, about 0.21 seconds at 150 units per second.
  player->MoveAnimation(-40.0f, 10.0f, 6.0f, [&] { used = true; });
  EXPECT_EQ(player->RoomOrientation(), Direction::Right);
  EXPECT_FALSE(used);
  time.StepSeconds(0.5);  // 32 units at 150 per second
  EXPECT_TRUE(used);
  EXPECT_FLOAT_EQ(player->localPosition.x, -40.0f + 8.0f);
}

TEST_F(PlayerTest, WalkToTheNextRoomMovesOnArrivalAndQueuesFromTheTarget) {
  auto player = MakePlayer(HeroType::Catgirl, 1);
  player->RoomMoveAnimation(RoomAt(2));
  EXPECT_TRUE(player->IsMoveAnimation());
  EXPECT_EQ(player->LocationRoom(), RoomAt(1));
  EXPECT_EQ(player->RoomOrientation(), Direction::Left) << "it will stand on the side it comes from";
  // Room 3 does not touch room 1, where the hero is still registered, so this holds only if the
  // check starts from room 2.
  EXPECT_TRUE(player->IsMovePossible(RoomAt(3))) << "the next step is tested from the walk's target";
  time.StepSeconds(0.1);
  EXPECT_GT(player->localPosition.x, 0.0f);
  EXPECT_LT(player->localPosition.x, 100.0f);
  time.StepSeconds(0.2);  // 100 units at 400 per second
  EXPECT_FALSE(player->IsMoveAnimation());
  EXPECT_EQ(player->LocationRoom(), RoomAt(2));
  // The position is relative to the current room, so it returns to 0 once the hero belongs to room
  // 2. The walk needs 0.25 seconds and makes its level turn on arrival.
  EXPECT_FLOAT_EQ(player->localPosition.x, 0.0f);
  EXPECT_EQ(game.TurnNumber(), 1);
}

TEST_F(PlayerTest, MaxHealthKeepsTheHealthRatio) {
  auto player = MakePlayer();
  player->SetMaxHealth(200.0f);
  // 70 of 100 becomes 140 of 200.
  EXPECT_FLOAT_EQ(player->Health(), 140.0f);
}

TEST_F(PlayerTest, SnapshotRoundTripKeepsCooldownsAndStatuses) {
  auto player = MakePlayer();
  player->SetSkillPoints(3);
  player->GetActiveSkill(SkillType::Retreat)->SetCurrentCoolDown(2);
  player->AddStatus(StatusType::Bleeding, 2);
  player->lastSleepTurn = 12;
  auto record = std::static_pointer_cast<PlayerData>(player->CreateSnapshot());
  // Cooldowns are stored by position in the learned list, so entry 1 belongs to Retreat. Restoring
  // depends on the skills keeping that order.
  ASSERT_EQ(record->learnedSkillsCooldown, (std::vector<int32_t>{0, 2}));
  // A second player with its own inventory receives the record, so the cooldown, status, points
  // and sleep turn below can come only from the snapshot.
  auto copy = std::make_unique<Player>(game, &heroTemplate, std::make_unique<FakeInventory>(defs.spawner));
  copy->SetState(record);
  EXPECT_EQ(copy->GetActiveSkill(SkillType::Retreat)->CurrentCoolDown(), 2);
  EXPECT_EQ(copy->GetStatus(StatusType::Bleeding)->currentDuration, 2);
  EXPECT_FLOAT_EQ(copy->Health(), 70.0f);
  EXPECT_EQ(copy->SkillPoints(), 3);
  EXPECT_EQ(copy->lastSleepTurn, 12);
}

}  // namespace
}  // namespace cryptmoor::testing
