/*
 * Checks battle skills first and the enemies' choice between them afterwards. TryExecute tells
 * whether a skill may be used and gives the reason for a refusal, Execute makes the roll and
 * starts the cooldown, and PerformSkill plays the skill so that its main effects land after a
 * perform time. Tests therefore step the clock between PerformSkill and the checks. Room 0 lies
 * behind a hero standing on the left of room 1, and room 2 lies behind the enemy on the right;
 * most position rules build on that. The AI tests call DecideAction directly, which returns a
 * skill, or None together with a card to use.
 */
#include "CharacterFixture.h"
#include "characters/AI.h"

namespace cryptmoor::testing {
namespace {

using SkillsTest = CharacterTest;

TEST_F(SkillsTest, CooldownTwoIsUsableAgainOnTheThirdTurnAfter) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy();
  ActiveSkill* retreat = player->GetActiveSkill(SkillType::Retreat);
  std::string message;
  // Asking does not start the cooldown, so the same skill can still be executed below.
  ASSERT_TRUE(retreat->TryExecute(*player, *enemy, message));
  // A failing roll still starts the cooldown.
  static_cast<ActiveSkillInfo&>(defs.Skill(SkillType::Retreat)).skillLevels[0].successChance = 0.0f;
  EXPECT_FALSE(retreat->Execute(*player, *enemy));
  // The stored value is the level's cooldown of 2 plus 1, because the next battle turn already
  // takes one off.
  EXPECT_EQ(retreat->CurrentCoolDown(), 3);
  std::vector<bool> usable;
  for (int turn = 1; turn <= 3; ++turn) {
    float delay = 0.0f;
    // The counter goes 3, 2, 1, 0, and the skill is free again when it reaches 0, on the third
    // turn.
    player->OnBattleTurn(delay);
    usable.push_back(retreat->TryExecute(*player, *enemy, message));
  }
  EXPECT_EQ(usable, (std::vector<bool>{false, false, true}));
  float delay = 0.0f;
  player->OnBattleTurn(delay);
  EXPECT_EQ(retreat->CurrentCoolDown(), 0) << "never below 0";
}

TEST_F(SkillsTest, ZeroCooldownLevelIsAlwaysUsable) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy();
  ActiveSkill* attack = player->GetActiveSkill(SkillType::Attack);
  // A leftover counter must not block the skill: the level's own cooldown of 0 decides.
  attack->SetCurrentCoolDown(5);
  std::string message;
  EXPECT_TRUE(attack->TryExecute(*player, *enemy, message));
}

TEST_F(SkillsTest, RetreatRefusals) {
  struct Case {
    RoomType behind;
    int level;
    bool occupied;
    bool executorIsPlayer;
    std::string message;  // empty: allowed
  };
  // Level 1 may not retreat into an unknown room, level 2 may. Another enemy in the room stops a
  // retreating enemy but not the hero, as the last two cases show.
  const Case cases[] = {
      {RoomType::Corridor, 1, false, false, ""},
      {RoomType::Unknown, 1, false, false, "%SKILL_CAPTION_TARGET_ROOM_IS_UNKNOWN%"},
      {RoomType::Unknown, 2, false, false, ""},
      {RoomType::Corridor, 1, true, false, "%SKILL_CAPTION_TARGET_ROOM_HAS_ENEMY%"},
      {RoomType::Corridor, 1, true, true, ""},
  };
  for (const Case& c : cases) {
    // Earlier cases change room types, so each one starts from a fresh row of four corridors.
    arena = Arena::Row(4, RoomType::Corridor);
    auto player = MakePlayer(HeroType::Catgirl, 1);  // stands on the left: room 0 is behind it
    auto enemy = MakeEnemy(1);                       // stands on the right: room 2 is behind it
    auto other = MakeEnemy(c.executorIsPlayer ? 0 : 2);
    // The other enemy is created in the room behind the executor. When the case wants that room
    // empty, it is moved to the far end.
    if (!c.occupied) other->Move(RoomAt(3), true);
    RoomAt(c.executorIsPlayer ? 0 : 2)->SetType(c.behind);
    Character& executor = c.executorIsPlayer ? static_cast<Character&>(*player) : static_cast<Character&>(*enemy);
    Character& target = c.executorIsPlayer ? static_cast<Character&>(*enemy) : static_cast<Character&>(*player);
    // The level is given explicitly, because learning is also how a case raises a skill to level
    // 2.
    executor.LearnSkill(SkillType::Retreat, defs.Skill(SkillType::Retreat), c.level);
    std::string message;
    bool allowed = executor.GetActiveSkill(SkillType::Retreat)->TryExecute(executor, target, message);
    // An empty expected text means the skill is allowed, so one field checks both the answer and
    // the reason.
    EXPECT_EQ(allowed, c.message.empty()) << c.message;
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(SkillsTest, NoRoomBehindRefusesRetreatAndRoar) {
  auto player = MakePlayer(HeroType::Catgirl, 0);  // nothing on its left
  auto enemy = MakeEnemy(0, {LearnedSkill(SkillType::Retreat), LearnedSkill(SkillType::Roar)});
  // The enemy's own back now faces the edge of the map too. Retreat looks behind the executor and
  // Roar behind the target, and with both on the left, neither finds a room.
  enemy->SetRoomOrientation(Direction::Left);
  for (SkillType type : {SkillType::Retreat, SkillType::Roar}) {
    std::string message;
    EXPECT_FALSE(enemy->GetActiveSkill(type)->TryExecute(*enemy, *player, message));
    EXPECT_EQ(message, "%SKILL_CAPTION_NO_ROOM_BEHIND_ENEMY%");
  }
}

TEST_F(SkillsTest, LevelTwoRetreatRevealsTheUnknownRoomAndEntersIt) {
  auto player = MakePlayer(HeroType::Catgirl, 1);
  auto enemy = MakeEnemy(1);
  RoomAt(0)->SetType(RoomType::Unknown);
  player->LearnSkill(SkillType::Retreat, defs.Skill(SkillType::Retreat), 2);
  player->PerformSkill(SkillType::Retreat, *enemy);
  // The room is revealed as soon as the skill is performed, before the hero moves into it.
  EXPECT_EQ(RoomAt(0)->Type(), RoomType::Corridor);
  EXPECT_EQ(player->LocationRoom(), RoomAt(1)) << "the move lands after the perform time";
  time.StepSeconds(0.6);
  EXPECT_EQ(player->LocationRoom(), RoomAt(0));
  // The hero came from room 1, so it stands on the right side of room 0.
  EXPECT_EQ(player->RoomOrientation(), Direction::Right);
  EXPECT_EQ(stats.retreats, 1);
}

TEST_F(SkillsTest, RoarRules) {
  // The enemy roars at the hero, who stands on the left of room 1: room 0 is behind it.
  struct Case {
    RoomType behind;
    int level;
    bool enemyBehind;
    bool executorIsPlayer;
    bool allowed;
  };
  const Case cases[] = {
      {RoomType::Unknown, 1, false, false, false},  // never into an unknown room at level 1
      {RoomType::Corridor, 1, true, false, true},   // an enemy may push the hero to another enemy
      {RoomType::Corridor, 1, true, true, false},   // the hero may not
      {RoomType::Unknown, 2, false, false, true},
  };
  for (const Case& c : cases) {
    arena = Arena::Row(4, RoomType::Corridor);
    auto player = MakePlayer(HeroType::Catgirl, 1);
    auto enemy = MakeEnemy(1);
    std::unique_ptr<Enemy> other;
    // Roar pushes the target, so the extra enemy goes behind the target: room 2 when the hero
    // roars, room 0 when the enemy does.
    if (c.enemyBehind) other = MakeEnemy(c.executorIsPlayer ? 2 : 0);
    RoomAt(0)->SetType(c.behind);
    Character& executor = c.executorIsPlayer ? static_cast<Character&>(*player) : static_cast<Character&>(*enemy);
    Character& target = c.executorIsPlayer ? static_cast<Character&>(*enemy) : static_cast<Character&>(*player);
    executor.LearnSkill(SkillType::Roar, defs.Skill(SkillType::Roar), c.level);
    std::string message;
    EXPECT_EQ(executor.GetActiveSkill(SkillType::Roar)->TryExecute(executor, target, message), c.allowed);
    // From here on, only the cases where an enemy's roar is allowed are played out.
    if (!c.allowed || c.executorIsPlayer) continue;
    executor.PerformSkill(SkillType::Roar, target);
    time.StepSeconds(1.2);  // the roar's perform time, then the retreat's
    EXPECT_EQ(player->LocationRoom(), RoomAt(0));
    // In the level 2 case the room was unknown before, so this also checks that being pushed
    // reveals it.
    EXPECT_EQ(RoomAt(0)->Type(), RoomType::Corridor);
  }
}

TEST_F(SkillsTest, BleedingAnUndeadIsRefusedBeforeAnyRoll) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy(1, {LearnedSkill(SkillType::Undead)});
  player->LearnSkill(SkillType::Bleed);
  // The generator's state is compared before and after. A refusal that used up a random number
  // would shift every later roll of a seeded game.
  auto state = random.GetState();
  std::string message;
  EXPECT_FALSE(player->GetActiveSkill(SkillType::Bleed)->TryExecute(*player, *enemy, message));
  EXPECT_EQ(message, "%SKILL_CAPTION_ENEMY_IS_UNDEAD%");
  EXPECT_EQ(random.GetState(), state);
}

TEST_F(SkillsTest, AMissStillRemovesBlessingAndStartsTheCooldown) {
  auto& attack = static_cast<ActiveSkillInfo&>(defs.Skill(SkillType::Attack));
  // A chance of 0 forces the miss, and a cooldown of 1 makes the counter start at 1 + 1 = 2.
  attack.skillLevels[0].successChance = 0.0f;
  attack.skillLevels[0].coolDown = 1;
  auto player = MakePlayer();
  auto enemy = MakeEnemy();
  player->AddStatus(StatusType::Blessed);
  player->PerformSkill(SkillType::Attack, *enemy);
  EXPECT_EQ(player->GetActiveSkill(SkillType::Attack)->CurrentCoolDown(), 2);
  EXPECT_TRUE(player->HasStatus(StatusType::Blessed)) << "until the perform time has passed";
  time.StepSeconds(0.6);
  EXPECT_FALSE(player->HasStatus(StatusType::Blessed));
  // The enemy still has its full 50 health, so the loss of Blessed is tied to the attempt and not
  // to a hit.
  EXPECT_FLOAT_EQ(enemy->Health(), 50.0f);
  const ConsoleLine* fail = game.Find("CONSOLE_MESSAGE_FAIL_ATTACK");
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(fail->message.type, ConsoleMessageType::Negative);
}

TEST_F(SkillsTest, AHitLandsAfterThePerformTimeAndWearsBothSides) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy();
  player->PerformSkill(SkillType::Attack, *enemy);
  EXPECT_FLOAT_EQ(enemy->Health(), 50.0f);
  time.StepSeconds(0.6);
  // The hero's damage of 10 spreads by 20 percent either way, and the enemy has no defence to
  // subtract, which gives 8 to 12.
  float lost = 50.0f - enemy->Health();
  EXPECT_GE(lost, 8.0f);
  EXPECT_LE(lost, 12.0f);
  EXPECT_EQ(playerInventory->wear.size(), 2u) << "weapon and rings";
  // Being hit adds one more wear entry, for armor, on top of the two from the hero's own attack.
  enemy->PerformSkill(SkillType::Attack, *player);
  time.StepSeconds(0.6);
  ASSERT_EQ(playerInventory->wear.size(), 3u);
  EXPECT_EQ(playerInventory->wear.back().first, EquipmentType::Armor);
}

TEST_F(SkillsTest, SwitchSwapsSidesAndStunsAtLevelTwo) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy();
  // Level 2 adds the stun; the swap of sides is the basic effect.
  player->LearnSkill(SkillType::Switch, defs.Skill(SkillType::Switch), 2);
  player->PerformSkill(SkillType::Switch, *enemy);
  time.StepSeconds(0.6);
  EXPECT_EQ(player->RoomOrientation(), Direction::Right);
  EXPECT_EQ(enemy->RoomOrientation(), Direction::Left);
  ASSERT_TRUE(enemy->HasStatus(StatusType::Stunned));
  EXPECT_EQ(enemy->GetStatus(StatusType::Stunned)->currentDuration, 1);
}

// ---- decisions ----

class AITest : public CharacterTest {};

TEST_F(AITest, RetreatThresholds) {
  struct Case {
    float enemyHealth, playerHealth;
    SkillType expected;
  };
  // Both limits are strict: the enemy must be below 20 percent of its health and the hero above 30
  // percent. 9.5 of 50 is 19 percent and passes, 10 of 50 is exactly 20 and does not, and neither
  // does a hero at exactly 30.
  const Case cases[] = {
      {9.5f, 31.0f, SkillType::Retreat}, {9.5f, 30.0f, SkillType::Attack}, {10.0f, 31.0f, SkillType::Attack}};
  for (const Case& c : cases) {
    auto player = MakePlayer();
    auto enemy = MakeEnemy(1, {LearnedSkill(SkillType::Retreat)});
    enemy->aiTypes = {AIType::Retreat};
    enemy->SetHealth(c.enemyHealth);    // of 50
    player->SetHealth(c.playerHealth);  // of 100
    Card* card = nullptr;
    EXPECT_EQ(enemy->DecideAction(*player, false, card), c.expected) << c.enemyHealth << " vs " << c.playerHealth;
  }
}

TEST_F(AITest, UndeadFleeFromTheMonkFirst) {
  for (HeroType hero : {HeroType::Monk, HeroType::Catgirl}) {
    auto player = MakePlayer(hero);
    auto enemy = MakeEnemy(
        1, {LearnedSkill(SkillType::Undead), LearnedSkill(SkillType::Retreat), LearnedSkill(SkillType::Punch)});
    // Retreat is not part of this AI type, so the flight from the Monk has to come from a rule
    // checked before the listed types. Against the Catgirl the listed type decides.
    enemy->aiTypes = {AIType::PunchAndStab};
    Card* card = nullptr;
    EXPECT_EQ(enemy->DecideAction(*player, false, card),
              hero == HeroType::Monk ? SkillType::Retreat : SkillType::Punch);
  }
}

TEST_F(AITest, HealRuleUsesPotionOrBandageOncePerTurn) {
  auto player = MakePlayer();
  auto enemy = MakeEnemy(1, {LearnedSkill(SkillType::Punch), LearnedSkill(SkillType::Bleed)});
  // Types are tried in order, so healing comes before punching.
  enemy->aiTypes = {AIType::Heal, AIType::PunchAndStab};
  enemyInventory->AddCard("bandage");
  enemy->AddStatus(StatusType::Bleeding, 2);
  Card* card = nullptr;
  // None with a card set means that the enemy uses the card instead of a skill.
  EXPECT_EQ(enemy->DecideAction(*player, false, card), SkillType::None);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Info().id, "bandage");
  // The flag says an item was already used this turn. The heal rule is then skipped, and the card
  // pointer is cleared so that the caller cannot use the old one again.
  EXPECT_EQ(enemy->DecideAction(*player, true, card), SkillType::Punch);
  EXPECT_EQ(card, nullptr);
  // The punch is meant to stun, so a stunned hero gets Bleed instead, and one that is stunned and
  // bleeding gets a plain Attack.
  player->AddStatus(StatusType::Stunned, 1);
  EXPECT_EQ(enemy->DecideAction(*player, true, card), SkillType::Bleed);
  player->AddStatus(StatusType::Bleeding, 1);
  EXPECT_EQ(enemy->DecideAction(*player, true, card), SkillType::Attack);

  enemy->SetHealth(14.0f);  // below 30 % of 50
  EXPECT_EQ(enemy->DecideAction(*player, false, card), SkillType::None);
  EXPECT_EQ(card->Info().id, "bandage") << "no potion: the bandage for the bleeding";
  // With both cards at hand and health at 28 percent, the potion wins over the bandage although
  // the enemy is still bleeding.
  enemyInventory->AddCard("healingpoison");
  enemy->DecideAction(*player, false, card);
  EXPECT_EQ(card->Info().id, "healingpoison");
  // 16 of 50 is 32 percent, above the limit, and without bleeding neither card has a use.
  enemy->SetHealth(16.0f);
  enemy->RemoveStatus(StatusType::Bleeding);
  enemy->DecideAction(*player, false, card);
  EXPECT_EQ(card, nullptr);
}

TEST_F(AITest, RoarAndSwitchLookForAnEnemyWithoutRoar) {
  auto player = MakePlayer(HeroType::Catgirl, 1);  // room 0 is behind the hero
  auto enemy = MakeEnemy(1, {LearnedSkill(SkillType::Roar), LearnedSkill(SkillType::Switch)});
  enemy->aiTypes = {AIType::RoarAndSwitch};
  Card* card = nullptr;
  EXPECT_EQ(enemy->DecideAction(*player, false, card), SkillType::Attack) << "nobody around";
  auto behindHero = MakeEnemy(0);
  // The enemy in room 0 has no Roar, so pushing the hero to it is worthwhile.
  EXPECT_EQ(enemy->DecideAction(*player, false, card), SkillType::Roar);
  // Once that enemy knows Roar it is no longer a goal for the push.
  behindHero->LearnSkill(SkillType::Roar);
  EXPECT_EQ(enemy->DecideAction(*player, false, card), SkillType::Attack)
      << "an enemy behind the hero blocks the switch";
  behindHero->Move(RoomAt(3), true);
  auto behindEnemy = MakeEnemy(2);
  // Room 0 is empty again and an enemy without Roar waits in room 2. Swapping sides puts that room
  // behind the hero.
  EXPECT_EQ(enemy->DecideAction(*player, false, card), SkillType::Switch);
}

}  // namespace
}  // namespace cryptmoor::testing
