// Whole battles against the shipped content: the real inventories, consumables and skill definitions.
#include <gtest/gtest.h>

#include <set>

#include "sim/BattleSimulation.h"
#include "characters/EnemyTemplate.h"
#include "characters/PlayerTemplate.h"
#include "core/content/CatalogScope.h"

namespace cryptmoor::testing {
namespace {

// Loads the shipped content once for the whole suite and runs simulated battles between its hero
// and enemy templates over a range of seeds. Outcomes are checked for repeatability, for ending in
// time and for potion use.
class SimulationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { scope = new CatalogScope(CRYPTMOOR_CONTENT_DIR); }
  static void TearDownTestSuite() {
    delete scope;
    scope = nullptr;
  }
  // Throws when the hero is missing, since a reference cannot stand for "not found".
  const PlayerTemplate& Hero(HeroType type) const {
    for (const auto& h : scope->Content().heroTemplates) {
      if (h->heroType == type) return *h;
    }
    throw std::logic_error("no hero");
  }
  static CatalogScope* scope;
};
CatalogScope* SimulationTest::scope = nullptr;

TEST_F(SimulationTest, EveryEnemyFightsToAnEndAndTheSameSeedGivesTheSameBattle) {
  // Checked before anything is read from the content, as a failed load would make the later
  // results meaningless.
  ASSERT_TRUE(scope->Ok()) << scope->Errors();
  const auto& levels = scope->Content().playerLevels;
  for (const auto& enemy : scope->Content().enemyTemplates) {
    std::set<std::string> winners;
    for (int32_t seed = 0; seed < 8; ++seed) {
      BattleOutcome a = BattleSimulation::Run(Hero(HeroType::Warrior), *enemy, Difficulty::Regular, seed, &levels);
      BattleOutcome b = BattleSimulation::Run(Hero(HeroType::Warrior), *enemy, Difficulty::Regular, seed, &levels);
      EXPECT_EQ(a.winner, b.winner) << enemy->name << " seed " << seed;
      EXPECT_EQ(a.rounds, b.rounds);
      EXPECT_EQ(a.damageDealt, b.damageDealt);
      EXPECT_EQ(a.damageTaken, b.damageTaken);
      // Strictly below the limit, so a battle that was merely cut off there fails the test.
      EXPECT_LT(a.seconds, BattleSimulation::TIME_LIMIT_SECONDS) << enemy->name << " never ended";
      // A win takes at least the enemy's full health in damage. It can take more, for instance
      // when the enemy heals.
      if (a.winner == "hero") {
        EXPECT_GE(a.damageDealt, static_cast<int32_t>(enemy->maxHealth)) << enemy->name;
      }
      winners.insert(a.winner);
    }
    EXPECT_FALSE(winners.empty());
  }
}

TEST_F(SimulationTest, AHealingEnemyDrinksItsPotion) {
  const EnemyTemplate* goblin = nullptr;
  for (const auto& e : scope->Content().enemyTemplates) {
    if (e->name == "goblin") goblin = e.get();
  }
  ASSERT_NE(goblin, nullptr);
  // The goblin carries one potion and follows the Heal rule first: it drinks it in some battles, never twice.
  int battlesWithPotion = 0;
  for (int32_t seed = 0; seed < 20; ++seed) {
    BattleOutcome outcome = BattleSimulation::Run(Hero(HeroType::Fatty), *goblin, Difficulty::Regular, seed);
    EXPECT_LE(outcome.enemyItemsUsed, 1);
    // With at most one item used per battle, this sum is also the number of battles with a potion.
    battlesWithPotion += outcome.enemyItemsUsed;
  }
  EXPECT_GT(battlesWithPotion, 0);
}

}  // namespace
}  // namespace cryptmoor::testing
