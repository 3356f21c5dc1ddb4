// Without a game of its own installed, cards talk to the screen controller directly.
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "ui/UIManager.h"

namespace cryptmoor::test {
namespace {

TEST(ScreenRoutingTest, ABrokenWeaponReachesTheLevelAndTheBattleConsole) {
  platform::TimeServices time;
  UIManager ui(time);
  UIManager* previous = UIManager::Instance();
  // The consoles, the screen controller and the spawner have to be in place before the hero acts,
  // because cards reach them through the global instances.
  UIManager::SetInstance(&ui);
  GameConsole& level = ui.AddConsole(ConsoleType::Level);
  GameConsole& battle = ui.AddConsole(ConsoleType::Battle);
  Spawner spawner;
  EquipmentCardInfo sword;
  sword.id = "sword";
  sword.equipmentType = EquipmentType::Weapon;
  sword.isDurable = true;
  // One use costs the full durability, so a single hit breaks the sword.
  sword.durabilityDamagePerUse = 1.0f;
  spawner.equipmentCards.push_back(&sword);
  Spawner* previousSpawner = Spawner::Instance();
  Spawner::SetInstance(&spawner);

  // No game is passed in, which sends the messages along the direct route.
  FakeUser hero;
  hero.inventory.Equip(*hero.inventory.AddCard(sword));
  EXPECT_TRUE(hero.inventory.DamageEquipment(EquipmentType::Weapon, 1.0f));
  time.StepSeconds(1.0);
  for (const GameConsole* console : {&level, &battle}) {
    ASSERT_EQ(console->Messages().size(), 1u);
    EXPECT_EQ(console->Messages().front().message, "CONSOLE_MESSAGE_ITEM_BROKEN");
    EXPECT_EQ(console->Messages().front().type, ConsoleMessageType::Negative);
  }

  // Both replacements are locals of this test. Without putting the old instances back, later tests
  // would reach destroyed objects.
  Spawner::SetInstance(previousSpawner);
  UIManager::SetInstance(previous);
}

}  // namespace
}  // namespace cryptmoor::test
