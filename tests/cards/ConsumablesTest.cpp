/*
 * Applies consumables to a fake user and checks the effect, the console line and the returned
 * result, which decides whether a card is spent. Most tests go through the Use helper, which calls
 * the spawner directly with a definition, so no card or inventory is involved. The seeds test uses
 * a real card instead, to see whether its copy is taken. The effects of alcohol that come later
 * need the fixture's clock stepped.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/ConsumableAction.h"

namespace cryptmoor::test {
namespace {

struct ConsumablesTest : CardsTest {
  // Looks the kind up in the catalogue first and makes a plain definition only if there is none. A
  // test that needs a particular id or title therefore adds its own definition before the first
  // call, and repeated calls share one definition.
  bool Use(ConsumableType type, ItemUser& user) {
    const ConsumableCardInfo* info = spawner.GetCardInfo(type);
    if (!info) info = &Consumable(TermKeysFor(type), type);
    return spawner.ConsumableAction(*info, user, game, true);
  }
  // Derives a distinct id from the number of the kind: a value of 3 gives "consumable3".
  static std::string TermKeysFor(ConsumableType type) {
    return "consumable" + std::to_string(static_cast<int>(type));
  }
};

TEST_F(ConsumablesTest, TheTableHoldsOneActionPerKindInTheCatalogueOrder) {
  const ConsumableType expected[] = {
      ConsumableType::Map,     ConsumableType::Note,         ConsumableType::Ladder,  ConsumableType::HealingPotion,
      ConsumableType::Bandage, ConsumableType::Torch,        ConsumableType::Berries, ConsumableType::BlessingPotion,
      ConsumableType::Seeds,   ConsumableType::ActionPotion, ConsumableType::Alcohol, ConsumableType::EnergyDrink};
  const auto& table = ConsumableAction::Table();
  // Stops the test on a size mismatch, because the loop below would otherwise read past the end of
  // `expected`.
  ASSERT_EQ(table.size(), std::size(expected));
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i]->ActionType(), expected[i]) << i;
  // A consumable of no known kind is refused.
  EXPECT_FALSE(Use(ConsumableType::None, player));
}

TEST_F(ConsumablesTest, HealingPotionFillsUpToTheMaximumAndTellsWhoUsedIt) {
  // Made by hand for its id: the title "Healing potion" is known to the fixture's language under
  // this id only.
  Consumable("healingpoison", ConsumableType::HealingPotion);
  // Only 20 below the maximum. The enemy further down goes from 10 to 60, so the potion is worth
  // 50 here and the hero's gain is cut off at 100.
  player.health = 80.0f;
  EXPECT_TRUE(Use(ConsumableType::HealingPotion, player));
  EXPECT_FLOAT_EQ(player.health, 100.0f);
  const RecordedLine* line = game.FindLine("CONSOLE_MESSAGE_CHARACTER_USED_ITEM");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->message.type, ConsoleMessageType::Positive);
  EXPECT_EQ(*line->message.args, (std::vector<std::string>{"Hero", "Healing potion"}));

  FakeUser enemy(game, false);
  enemy.health = 10.0f;
  // FindLine returns the oldest match, so without this the hero's positive line would be found
  // again instead of the enemy's.
  game.lines.clear();
  EXPECT_TRUE(Use(ConsumableType::HealingPotion, enemy));
  EXPECT_FLOAT_EQ(enemy.health, 60.0f);
  EXPECT_EQ(game.FindLine("CONSOLE_MESSAGE_CHARACTER_USED_ITEM")->message.type, ConsoleMessageType::Negative);
}

TEST_F(ConsumablesTest, SimpleEffects) {
  player.statuses = {StatusType::Bleeding, StatusType::Hangover};
  EXPECT_TRUE(Use(ConsumableType::Bandage, player));
  EXPECT_FALSE(player.HasStatus(StatusType::Bleeding));
  EXPECT_FLOAT_EQ(player.health, 55.0f);
  EXPECT_TRUE(Use(ConsumableType::Bandage, player));  // not bleeding: still heals
  EXPECT_FLOAT_EQ(player.health, 60.0f);

  EXPECT_TRUE(Use(ConsumableType::BlessingPotion, player));
  EXPECT_TRUE(player.HasStatus(StatusType::Blessed));
  EXPECT_TRUE(Use(ConsumableType::EnergyDrink, player));
  EXPECT_TRUE(player.HasStatus(StatusType::Energized));
  EXPECT_TRUE(Use(ConsumableType::ActionPotion, player));
  EXPECT_TRUE(player.cooldownsReset);
  EXPECT_FALSE(player.HasStatus(StatusType::Hangover));

  EXPECT_TRUE(Use(ConsumableType::Map, player));
  EXPECT_EQ(game.reveals, 1);
  EXPECT_EQ(game.popupsHidden, 1);

  FakeUser enemy(game, false);
  EXPECT_TRUE(Use(ConsumableType::Berries, enemy));
  // Only the hero's meals are counted; the enemy's berries still succeed.
  EXPECT_EQ(game.statistics.meals, 0);
  EXPECT_TRUE(Use(ConsumableType::Berries, player));
  // Eating raises the hunger value: 50 + 15 = 65.
  EXPECT_FLOAT_EQ(player.hunger, 65.0f);
  EXPECT_EQ(game.statistics.meals, 1);
}

TEST_F(ConsumablesTest, LadderIsUsedUpOnlyWhenInstalled) {
  EXPECT_FALSE(Use(ConsumableType::Ladder, player));
  EXPECT_EQ(game.FindLine("CONSOLE_MESSAGE_CANT_PLACE_LADDER")->message.type, ConsoleMessageType::Negative);
  game.ladderPossible = true;
  EXPECT_TRUE(Use(ConsumableType::Ladder, player));
  EXPECT_EQ(game.FindLine("CONSOLE_MESSAGE_PLACED_LADDER")->console, ConsoleType::Level);
}

TEST_F(ConsumablesTest, TorchNeedsAWallPlaceAndCountsOnlyARoomThatWasDark) {
  // The room has no entry for wall places yet, which counts as zero.
  EXPECT_FALSE(Use(ConsumableType::Torch, player));
  EXPECT_EQ(game.FindLine("CONSOLE_MESSAGE_CANT_PLACE_ITEM")->message.type, ConsoleMessageType::Negative);
  EXPECT_TRUE(room.placed.empty());

  room.freeSlots[ItemHolderType::Wall] = 2;
  EXPECT_TRUE(Use(ConsumableType::Torch, player));
  EXPECT_EQ(room.placed, std::vector<std::string>{"torch"});
  EXPECT_EQ(game.statistics.litRooms, 1);
  EXPECT_EQ(room.statusUpdates, 1);
  EXPECT_TRUE(Use(ConsumableType::Torch, player));
  // The first torch raised the fake room's light, so the second is placed but does not count as
  // lighting a dark room.
  EXPECT_EQ(game.statistics.litRooms, 1);  // already lit
}

TEST_F(ConsumablesTest, SeedsNeedALitCaveWithAFreeFloorPlace) {
  struct Case {
    RoomType type;
    int32_t light;
    int32_t floorSlots;
    const char* line;
    bool planted;
  };
  // Each refused row breaks exactly one condition, so the line names the one that failed. The rows
  // do not settle which line wins when two conditions fail together.
  const Case cases[] = {
      {RoomType::Cave, 0, 1, "CONSOLE_MESSAGE_NOT_ENOUGH_LIGHT", false},
      {RoomType::Corridor, 1, 1, "CONSOLE_MESSAGE_NO_SOIL", false},
      {RoomType::Cave, 1, 0, "CONSOLE_MESSAGE_CANT_PLACE_ITEM", false},
      {RoomType::Cave, 1, 1, "CONSOLE_MESSAGE_PLACED_SEED", true},
  };
  auto& seeds = Consumable("seeds", ConsumableType::Seeds);
  for (const Case& c : cases) {
    // A new room for each row, so neither light nor placed items carry over.
    FakeRoom cave;
    cave.type = c.type;
    cave.lightLevel = c.light;
    cave.freeSlots[ItemHolderType::Floor] = c.floorSlots;
    player.room = &cave;
    PlayerInventory& inventory = player.inventory;
    Card* card = inventory.AddCard(seeds);
    game.lines.clear();
    EXPECT_EQ(card->Use(game, nullptr), c.planted) << c.line;
    // Exactly one line is expected, and the assertion also guards the front() calls below.
    ASSERT_EQ(game.lines.size(), 1u) << c.line;
    EXPECT_EQ(game.lines.front().message.message, c.line);
    EXPECT_EQ(game.lines.front().message.type,
              c.planted ? ConsoleMessageType::Positive : ConsoleMessageType::Negative);
    EXPECT_EQ(inventory.GetCard("seeds") != nullptr, !c.planted) << "a refusal keeps the card";
    EXPECT_EQ(cave.placed.size(), c.planted ? 1u : 0u);
    // Leaves no refused seeds behind. Otherwise the next AddCard would find an old copy, and the
    // planted row could not expect the card to be gone after one use.
    inventory.cards.clear();
  }
  // The player still points at the last row's room, which no longer exists.
  player.room = &room;
}

TEST_F(ConsumablesTest, AlcoholStaggersTheDrinkerToAnotherRoom) {
  EXPECT_TRUE(Use(ConsumableType::Alcohol, player));
  EXPECT_TRUE(player.HasStatus(StatusType::Hangover));
  EXPECT_TRUE(player.movementLocked);
  EXPECT_TRUE(game.achievements.count("what"));
  EXPECT_EQ(game.teleports, 0);

  // The steps add up: nothing has happened at 0.75 s, the move has come by 0.85 s, and the lock is
  // gone by 1.45 s. The lock must outlast the move, hence the check between the two.
  time.StepSeconds(0.75);
  EXPECT_EQ(game.teleports, 0);
  time.StepSeconds(0.1);
  EXPECT_EQ(game.teleports, 1);
  EXPECT_TRUE(player.movementLocked);
  time.StepSeconds(0.6);
  EXPECT_FALSE(player.movementLocked);
}

}  // namespace
}  // namespace cryptmoor::test
