// Each fighter's card popup keeps its own time.
#include "ui/models/BattleItemPopup.h"

#include "../../characters/CharacterFixture.h"

namespace cryptmoor::testing {
namespace {

class BattleItemPopupTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    hero = MakePlayer();
    enemy = MakeEnemy();
    defs.cards[0]->image = "cards/healingpoison";
    defs.cards[1]->image = "cards/bandage";
    heroPopup.Attach(*hero);
    enemyPopup.Attach(*enemy);
  }
  const CardInfo& Potion() { return *defs.cards[0]; }
  const CardInfo& Bandage() { return *defs.cards[1]; }

  std::unique_ptr<Player> hero;
  std::unique_ptr<Enemy> enemy;
  BattleItemPopup heroPopup{time};
  BattleItemPopup enemyPopup{time};
};

TEST_F(BattleItemPopupTest, TheEnemysPotionLeavesTheHerosCardOnItsOwnTimer) {
  hero->characterVisuals.ShowItem(Bandage(), true, 3.0f);
  EXPECT_EQ(hero->characterVisuals.lastTrigger, "action");
  ASSERT_TRUE(heroPopup.shown);
  EXPECT_EQ(heroPopup.picture, "cards/bandage");
  time.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(heroPopup.alpha, 1.0f);

  enemy->characterVisuals.ShowItem(Potion(), true, 1.2f);
  EXPECT_EQ(enemyPopup.card, &Potion());
  EXPECT_EQ(heroPopup.card, &Bandage());
  // The enemy's potion goes after its 1.2 s and its fade; the hero's card is still held.
  time.StepSeconds(1.2 + BattleItemPopup::FADE_OUT_TIME + 0.05);
  EXPECT_FALSE(enemyPopup.shown);
  EXPECT_EQ(enemyPopup.card, nullptr);
  EXPECT_TRUE(heroPopup.shown);
  EXPECT_FALSE(heroPopup.fadingOut);
  // And the hero's goes after its own 3 s.
  time.StepSeconds(0.5);
  EXPECT_TRUE(heroPopup.fadingOut);
  time.StepSeconds(BattleItemPopup::FADE_OUT_TIME);
  EXPECT_FALSE(heroPopup.shown);
  EXPECT_FLOAT_EQ(heroPopup.alpha, 0.0f);
}

TEST_F(BattleItemPopupTest, ShowingACardAgainRestartsItsTimeAndStopsAFadeOut) {
  hero->characterVisuals.ShowItem(Potion(), false, 2.5f);
  time.StepSeconds(2.0);
  hero->characterVisuals.ShowItem(Potion(), false, 2.5f);
  time.StepSeconds(1.0);  // past the first showing's end
  EXPECT_TRUE(heroPopup.shown);
  EXPECT_FALSE(heroPopup.fadingOut);

  time.StepSeconds(1.5 + BattleItemPopup::FADE_OUT_TIME / 2.0);
  ASSERT_TRUE(heroPopup.fadingOut);
  const float halfway = heroPopup.alpha;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  // Shown again while fading: back up from where it was, and the old fade's end takes nothing away.
  hero->characterVisuals.ShowItem(Bandage(), false, 2.5f);
  time.StepSeconds(BattleItemPopup::FADE_OUT_TIME);
  EXPECT_TRUE(heroPopup.shown);
  EXPECT_FLOAT_EQ(heroPopup.alpha, 1.0f);
  EXPECT_EQ(heroPopup.card, &Bandage());

  heroPopup.Hide(false);
  EXPECT_FALSE(heroPopup.shown);
  time.StepSeconds(3.0);
  EXPECT_FALSE(heroPopup.shown);
}

TEST_F(BattleItemPopupTest, APopupAndItsCharacterLetGoOfEachOther) {
  enemy->characterVisuals.ShowItem(Potion(), true, 1.2f);
  enemy.reset();
  EXPECT_EQ(enemyPopup.Owner(), nullptr);
  time.StepSeconds(2.0);
  EXPECT_FALSE(enemyPopup.shown);

  {
    BattleItemPopup other(time);
    other.Attach(*hero);  // takes the hero over from heroPopup
    EXPECT_EQ(heroPopup.Owner(), nullptr);
    EXPECT_EQ(hero->characterVisuals.ItemPopup(), &other);
  }
  EXPECT_EQ(hero->characterVisuals.ItemPopup(), nullptr);
  hero->characterVisuals.ShowItem(Potion(), true, 1.0f);  // nobody shows it, nothing breaks
  EXPECT_FALSE(heroPopup.shown);
}

}  // namespace
}  // namespace cryptmoor::testing
