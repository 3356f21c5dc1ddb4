// A fighter's stats as its popup shows them: the aim marks the stats it changes, colours follow the
// bonuses' signs, damage is what lands through the opponent's defence, and the traits are the battle
// statuses that still run, then the passive skills.
#include "ui/models/BattleStatsModel.h"

#include "../../characters/CharacterFixture.h"

namespace cryptmoor::testing {
namespace {

class BattleStatsModelTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    heroTemplate.headshotStatModifier = {StatModifier{StatType::Accuracy, false, -20.0f},
                                         StatModifier{StatType::Damage, true, 1.5f}};
    hero = MakePlayer(HeroType::Catgirl, 0);
    enemy = MakeEnemy(1);
  }
  static const StatsRow& Row(const BattleStatsRows& rows, size_t index) { return rows.stats.at(index); }

  std::unique_ptr<Player> hero;
  std::unique_ptr<Enemy> enemy;
};

TEST_F(BattleStatsModelTest, TheAimMarksWhatItChangesAndDamageLandsThroughTheDefence) {
  const BattleStatsRows body = BattleStatsOf(*hero, enemy.get());
  ASSERT_EQ(body.stats.size(), 7u);
  for (const StatsRow& row : body.stats) EXPECT_NE(row.title.rfind("* ", 0), 0u) << row.title;
  const int32_t defence = static_cast<int32_t>(enemy->Defence());
  EXPECT_EQ(Row(body, 1).value,
            std::to_string(hero->MinDamage(defence, true)) + " - " + std::to_string(hero->MaxDamage(defence, true)));
  EXPECT_EQ(Row(BattleStatsOf(*hero, nullptr), 1).value,
            std::to_string(hero->MinDamage(0, true)) + " - " + std::to_string(hero->MaxDamage(0, true)))
      << "no opponent: no defence";

  hero->SetTarget(TargetType::Head);
  const BattleStatsRows head = BattleStatsOf(*hero, enemy.get());
  struct Case {
    size_t row;
    bool marked;
    StatsRowTone tone;
  };
  for (const Case& c : {Case{0, false, StatsRowTone::Neutral}, Case{1, true, StatsRowTone::Positive},
                        Case{2, true, StatsRowTone::Negative}, Case{6, false, StatsRowTone::Neutral}}) {
    EXPECT_EQ(Row(head, c.row).title.rfind("* ", 0) == 0, c.marked) << Row(head, c.row).title;
    EXPECT_EQ(Row(head, c.row).tone, c.tone) << Row(head, c.row).title;
  }
  EXPECT_NE(Row(head, 1).value, Row(body, 1).value) << "the aimed blow hits harder";

  // Health is rounded up and never below nothing.
  hero->SetHealth(hero->MaxHealth() - 2.5f);
  const std::string health = Row(BattleStatsOf(*hero, enemy.get()), 0).value;
  EXPECT_EQ(health.rfind(std::to_string(static_cast<int>(hero->MaxHealth()) - 2) + " / ", 0), 0u) << health;
}

TEST_F(BattleStatsModelTest, TraitsAreTheRunningBattleStatusesWithTheirTurns) {
  EXPECT_TRUE(BattleStatsOf(*enemy, hero.get()).traits.empty());
  enemy->AddStatus(StatusType::Stunned, 2);
  enemy->AddStatus(StatusType::NeedRest, 3);  // a level status: not a battle trait
  const BattleStatsRows rows = BattleStatsOf(*enemy, hero.get());
  ASSERT_EQ(rows.traits.size(), 1u);
  EXPECT_NE(rows.traits[0].title.find("(2)"), std::string::npos) << rows.traits[0].title;
  EXPECT_EQ(rows.traits[0].value, "");
  enemy->GetStatus(StatusType::Stunned)->currentDuration = 0;
  EXPECT_TRUE(BattleStatsOf(*enemy, hero.get()).traits.empty()) << "a decayed status is gone";
}

}  // namespace
}  // namespace cryptmoor::testing
