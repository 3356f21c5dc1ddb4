// The look of a character as state: floating texts that time out, and triggers a view can count.
#include <gtest/gtest.h>

#include "CharacterFixture.h"

namespace cryptmoor::testing {
namespace {

class VisualsStateTest : public CharacterTest {};

std::vector<std::string> Texts(const CharacterVisualsState& visuals) {
  std::vector<std::string> texts;
  for (const FloatingText& t : visuals.texts) texts.push_back(t.text);
  return texts;
}

// Every hit and message rises for 2.5 s and then goes, so a long battle leaves no pile of texts behind.
TEST_F(VisualsStateTest, FloatingTextsGoWhenTheyHaveFaded) {
  auto enemy = MakeEnemy();
  CharacterVisualsState& visuals = enemy->characterVisuals;
  visuals.ShowDamage(7, nullptr);
  time.StepSeconds(1.0);
  visuals.ShowMessage("BLEEDING", true, 0.5f, 1);
  EXPECT_EQ(Texts(visuals), std::vector<std::string>{"7"}) << "a delayed message waits for its time";
  time.StepSeconds(0.5);
  ASSERT_EQ(Texts(visuals), (std::vector<std::string>{"7", "BLEEDING"}));
  EXPECT_NEAR(visuals.texts[1].spawnTime - visuals.texts[0].spawnTime, 1.5, 1e-6);
  EXPECT_EQ(visuals.texts[1].layer, 1);
  time.StepSeconds(1.05);
  EXPECT_EQ(Texts(visuals), std::vector<std::string>{"BLEEDING"}) << "2.5 s after it appeared";
  time.StepSeconds(1.5);
  EXPECT_TRUE(visuals.texts.empty());
  // Fifty hits later there are still only the last ones in the air.
  for (int i = 0; i < 50; ++i) {
    visuals.ShowDamage(1, nullptr);
    time.StepSeconds(0.5);
  }
  EXPECT_LE(visuals.texts.size(), 5u);
}

// A view learns of a trigger by its count, so the same trigger twice plays twice.
TEST_F(VisualsStateTest, TriggersAreCountedAndHitsAnimateTheBar) {
  auto enemy = MakeEnemy();
  CharacterVisualsState& visuals = enemy->characterVisuals;
  const uint32_t before = visuals.triggers;
  visuals.ShowTakeDamage();
  visuals.ShowTakeDamage();
  EXPECT_EQ(visuals.triggers, before + 2);
  EXPECT_EQ(visuals.lastTrigger, "take damage");
  visuals.ShowDamage(80, nullptr);
  EXPECT_EQ(visuals.healthBarFraction, 0.0f) << "more damage than health draws an empty bar";
  EXPECT_TRUE(visuals.healthBarAnimated);
  visuals.UpdateHealthBar(false);
  EXPECT_FALSE(visuals.healthBarAnimated);
  const uint32_t resets = visuals.idleResets;
  visuals.ShowSwitch(0.3f);
  time.StepSeconds(0.35);
  EXPECT_EQ(visuals.idleResets, resets + 1) << "a switch goes back to idle after its delay";
}

}  // namespace
}  // namespace cryptmoor::testing
