/*
 * Checks how a character's numbers are worked out, from single modifiers to damage limits and hit
 * chances, and how steps between rooms set its side. GetStat starts from the base value and passes
 * it through skills, equipment, statuses and aimed target, in that order, with one flag to switch
 * each stage on. Modifiers are placed in templates, skill definitions or the fake inventory, and
 * template values are set before the character is built. The expected results are exact, so a
 * change in the order of stages or in rounding shows up here.
 */
#include "CharacterFixture.h"
#include "characters/AttackSkill.h"
#include "characters/CharacterCatalog.h"

namespace cryptmoor::testing {
namespace {

StatModifier Mod(StatType type, bool multiplier, float value) {
  return StatModifier{type, multiplier, value};
}

class StatsTest : public CharacterTest {
 protected:
  // A passive skill whose level 1 gives exactly one damage modifier.
  SkillType AddDamageSkill(SkillType type, StatModifier modifier) {
    auto info = std::make_unique<PassiveSkillInfo>();
    info->id = "s" + std::to_string(static_cast<int>(type));
    info->type = type;
    SkillLevel level;
    level.statModifiers = {modifier};
    info->skillLevels = {level};
    // The spawner keeps a plain pointer, so ownership goes to extra below. Moving the unique_ptr
    // does not move the object, and the stored pointer stays valid.
    defs.spawner.skillsInfo.insert(defs.spawner.skillsInfo.begin(), info.get());
    extra.push_back(std::move(info));
    return type;
  }
  // Owns the added definitions for the length of the test, because the spawner's list does not.
  std::vector<std::unique_ptr<SkillInfo>> extra;
};

TEST_F(StatsTest, SkillStageFoldsAdditiveModifiersBeforeMultipliersWhateverTheLearningOrder) {
  SkillType a = AddDamageSkill(SkillType::Strong, Mod(StatType::Damage, false, 2.0f));
  SkillType m = AddDamageSkill(SkillType::Assassin, Mod(StatType::Damage, true, 1.5f));
  SkillType b = AddDamageSkill(SkillType::Dodger, Mod(StatType::Damage, false, 4.0f));
  enemyTemplate.damage = 10.0f;
  // The result is (10 + 2 + 4) * 1.5 = 24 for each order. Applying the modifiers as learned would
  // give 21 for {m, a, b}, since 10 * 1.5 + 6 is 21.
  const std::vector<std::vector<SkillType>> orders = {{a, m, b}, {m, a, b}, {b, a, m}, {m, b, a}};
  for (const auto& order : orders) {
    Enemy enemy(game, &enemyTemplate);
    // The template's own skills are removed so that the three added ones are the whole skill
    // stage.
    enemy.learnedSkills.clear();
    for (SkillType t : order) enemy.learnedSkills.emplace_back(t, 1);
    EXPECT_FLOAT_EQ(enemy.GetStat(StatType::Damage, true, false, false, false), 24.0f);
    EXPECT_FLOAT_EQ(enemy.GetStat(StatType::Damage, false, false, false, false), 10.0f);
  }
}

TEST_F(StatsTest, TargetStageKeepsArrayOrder) {
  struct Case {
    std::vector<StatModifier> legs;
    float expected;
  };
  // Unlike the skill stage, this one follows the array: 10 * 1.5 + 4 is 19, while (10 + 4) * 1.5
  // is 21. A modifier for another stat leaves damage at 10.
  const Case cases[] = {
      {{Mod(StatType::Damage, true, 1.5f), Mod(StatType::Damage, false, 4.0f)}, 19.0f},
      {{Mod(StatType::Damage, false, 4.0f), Mod(StatType::Damage, true, 1.5f)}, 21.0f},
      {{Mod(StatType::Evasion, false, 4.0f)}, 10.0f},
  };
  for (const Case& c : cases) {
    heroTemplate.legshotStatModifier = c.legs;
    auto player = MakePlayer();
    player->SetTarget(TargetType::Legs);
    EXPECT_FLOAT_EQ(player->GetStat(StatType::Damage, true, true, true, true), c.expected);
    // The modifiers need both the last flag and the aim at the legs; without either one, the
    // damage stays at 10.
    EXPECT_FLOAT_EQ(player->GetStat(StatType::Damage, true, true, true, false), 10.0f);
    player->SetTarget(TargetType::Body);
    EXPECT_FLOAT_EQ(player->GetStat(StatType::Damage, true, true, true, true), 10.0f);
  }
}

TEST_F(StatsTest, StagesRunInOrderSkillsEquipmentStatusesTarget) {
  AddDamageSkill(SkillType::Strong, Mod(StatType::Damage, false, 2.0f));
  defs.Status(StatusType::Blessed).statModifiers = {Mod(StatType::Damage, true, 2.0f)};
  heroTemplate.headshotStatModifier = {Mod(StatType::Damage, false, 1.0f)};
  auto player = MakePlayer();
  player->learnedSkills.emplace_back(SkillType::Strong, 1);
  playerInventory->equipment = {Mod(StatType::Damage, true, 1.5f)};
  player->AddStatus(StatusType::Blessed);
  player->SetTarget(TargetType::Head);
  // ((10 + 2) * 1.5) * 2 + 1
  EXPECT_FLOAT_EQ(player->GetStat(StatType::Damage, true, true, true, true), 37.0f);
  // The bonus is the difference from the base value: 12 with skills minus 10.
  EXPECT_FLOAT_EQ(player->GetStatBonus(StatType::Damage, true, false, false, false), 2.0f);
  // An enemy ignores the equipment and target flags.
  Enemy enemy(game, &enemyTemplate);
  enemy.AddStatus(StatusType::Blessed);
  EXPECT_FLOAT_EQ(enemy.GetStat(StatType::Damage, true, true, true, true), 10.0f);
}

TEST_F(StatsTest, BaseStatsOutsideACharactersSetAreZeroAndIgnored) {
  Enemy enemy(game, &enemyTemplate);
  // Luck is in the hero's set of stats but not in an enemy's, so the write is dropped without an
  // error and reading gives 0.
  enemy.SetBaseStat(StatType::Luck, 7.0f);
  EXPECT_EQ(enemy.GetBaseStat(StatType::Luck), 0.0f);
  EXPECT_EQ(enemy.GetBaseStat(static_cast<StatType>(42)), 0.0f);
  auto player = MakePlayer();
  player->SetBaseStat(StatType::Luck, 7.0f);
  EXPECT_EQ(player->GetBaseStat(StatType::Luck), 7.0f);
}

TEST_F(StatsTest, DamageBounds) {
  struct Case {
    float damage;
    int32_t defence;
    int32_t min, max;
  };
  // The spread is 20 percent each way, fractions are dropped, and defence is subtracted. For 7
  // damage against 1 defence, 5.6 and 8.4 lead to 4 and 7. Against 13 defence both limits would be
  // negative and stop at 0.
  const Case cases[] = {{10.0f, 3, 5, 9}, {10.0f, 13, 0, 0}, {10.0f, 0, 8, 12}, {7.0f, 1, 4, 7}};
  for (const Case& c : cases) {
    enemyTemplate.damage = c.damage;
    Enemy enemy(game, &enemyTemplate);
    EXPECT_EQ(enemy.MinDamage(c.defence, false), c.min) << c.damage << " vs " << c.defence;
    EXPECT_EQ(enemy.MaxDamage(c.defence, false), c.max) << c.damage << " vs " << c.defence;
  }
}

TEST_F(StatsTest, HitChanceAgainstEvasionAndAccuracy) {
  struct Case {
    float chance, evasion, accuracy;
    TargetType aim;
    float expected;
  };
  // Evasion counts as evasion * 100 / accuracy. At accuracy 100, 20 evasion leaves 90 * 0.8 = 72;
  // at accuracy 50 it counts as 40 and leaves 54. Results are held between 0 and 100, and aiming
  // at the legs never drops below 25, even against full evasion.
  const Case cases[] = {
      {90.0f, 20.0f, 100.0f, TargetType::Body, 72.0f}, {90.0f, 20.0f, 50.0f, TargetType::Body, 54.0f},
      {90.0f, 100.0f, 100.0f, TargetType::Body, 0.0f}, {90.0f, 150.0f, 100.0f, TargetType::Body, 0.0f},
      {10.0f, 0.0f, 100.0f, TargetType::Legs, 25.0f},  {90.0f, 100.0f, 100.0f, TargetType::Legs, 25.0f},
      {10.0f, 0.0f, 100.0f, TargetType::Head, 10.0f},  {150.0f, 0.0f, 100.0f, TargetType::Body, 100.0f},
  };
  auto& attack = static_cast<ActiveSkillInfo&>(defs.Skill(SkillType::Attack));
  for (const Case& c : cases) {
    attack.skillLevels[0].successChance = c.chance;
    heroTemplate.accuracy = c.accuracy;
    auto player = MakePlayer();
    player->SetTarget(c.aim);
    enemyTemplate.evasion = c.evasion;
    Enemy enemy(game, &enemyTemplate);
    ActiveSkill* skill = player->GetActiveSkill(SkillType::Attack);
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->SuccessChance(*player, enemy), c.expected)
        << c.chance << "/" << c.evasion << "/" << c.accuracy;
  }
}

TEST_F(StatsTest, OnlySkillsAffectedByEvasionAreLowered) {
  auto& punch = static_cast<ActiveSkillInfo&>(defs.Skill(SkillType::Punch));
  punch.skillLevels[0].successChance = 90.0f;
  enemyTemplate.evasion = 20.0f;
  Enemy target(game, &enemyTemplate);
  auto player = MakePlayer();
  // The skill is built before the flags change, yet the later checks see them, so it must read its
  // definition on each call and not keep a copy.
  auto skill = CharacterCatalog::ConstructActiveSkill(punch, 1);
  EXPECT_FLOAT_EQ(skill->SuccessChance(*player, target), 90.0f);
  punch.isAffectedByEvasion = true;
  // Without the weapon flag the equipment's accuracy does not count.
  playerInventory->equipment = {Mod(StatType::Accuracy, false, 100.0f)};
  EXPECT_FLOAT_EQ(skill->SuccessChance(*player, target), 72.0f);
  punch.isAffectedByWeaponAccuracy = true;
  // The equipment raises accuracy from 100 to 200, which halves the 20 evasion to 10: 90 * 0.9 is
  // 81.
  EXPECT_FLOAT_EQ(skill->SuccessChance(*player, target), 81.0f);
}

TEST_F(StatsTest, ModifierTextForm) {
  struct Case {
    StatModifier modifier;
    bool shortName;
    std::string expected;
  };
  // A multiplier gets a star, a positive addend a plus, and zero no sign at all. Crit chance and
  // evasion carry a percent sign, and trailing zeros are dropped. The short form asks for a
  // separate term with the _SHORT ending.
  const Case cases[] = {
      {Mod(StatType::Damage, false, 5.0f), true, "+5 %DAMAGE_SHORT%"},
      {Mod(StatType::MaxHealth, true, 1.5f), false, "*1.5 %MAXHEALTH%"},
      {Mod(StatType::CritChance, false, 10.0f), true, "+10% %CRITCHANCE_SHORT%"},
      {Mod(StatType::Evasion, false, -2.5f), true, "-2.5% %EVASION_SHORT%"},
      {Mod(StatType::Defence, false, 0.0f), false, "0 %DEFENCE%"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.modifier.ToString(c.shortName), c.expected);
}

TEST_F(StatsTest, StepsSetTheSideAndTheRoomBehindLeadsBack) {
  auto player = MakePlayer(HeroType::Catgirl, 2);
  ASSERT_TRUE(player->TryMove(RoomAt(1), false));
  // A character stands on the side it came from. Stepping left from room 2 puts it on the right of
  // room 1, so the cell behind it is the one it just left.
  EXPECT_EQ(player->RoomOrientation(), Direction::Right);
  EXPECT_EQ(player->CellBehind(), Cell(2, 0));
  ASSERT_TRUE(player->TryMove(RoomAt(2), false));
  EXPECT_EQ(player->RoomOrientation(), Direction::Left);
  EXPECT_EQ(player->PreviousRoom(), RoomAt(1));
}

TEST_F(StatsTest, RefusedMoves) {
  auto player = MakePlayer(HeroType::Catgirl, 1);
  RoomAt(2)->SetType(RoomType::Unknown);
  EXPECT_FALSE(player->TryMove(RoomAt(2), false)) << "unknown room";
  EXPECT_FALSE(player->TryMove(RoomAt(3), false)) << "not connected";
  EXPECT_FALSE(player->TryMove(nullptr, false));
  player->lockMovement = true;
  EXPECT_FALSE(player->TryMove(RoomAt(0), false)) << "locked";
  player->lockMovement = false;
  EXPECT_TRUE(player->TryMove(RoomAt(0), false));
  EXPECT_EQ(player->LocationRoom(), RoomAt(0));
  // The four refused attempts above must not count as turns, so one successful step leaves the
  // number at exactly 1.
  EXPECT_EQ(game.TurnNumber(), 1) << "a hero's move makes a level turn";
}

}  // namespace
}  // namespace cryptmoor::testing
