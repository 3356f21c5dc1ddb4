/*
 * Checks how weighted tables pick a card, how a container's loot rolls its entries and purse, and
 * what statistics come out of both. Tables use relative weights and may nest, while a Loot entry's
 * weight is a percent chance. The picking tests steer the shared generator just before each call,
 * because every roll moves its state on. The statistics tests need no rolls and compare with
 * shares worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CardsFixture.h"
#include "cards/Loot.h"
#include "cards/LootInfo.h"
#include "cards/LootTableInfo.h"

namespace cryptmoor::test {
namespace {

struct LootTest : CardsTest {
  const CardInfo& a = Consumable("a", ConsumableType::Berries);
  const CardInfo& b = Consumable("b", ConsumableType::Bandage);
  const CardInfo& c = Consumable("c", ConsumableType::Torch);

  // Stores pointers to the tables, so a table has to live as long as the Loot built from it. With
  // the default gold values the result has no purse.
  static Loot MakeLoot(std::vector<std::pair<const LootTableInfo*, float>> entries, int32_t minGold = 0,
                       int32_t maxGold = 0, int32_t goldProbability = 0) {
    Loot loot;
    for (auto [table, weight] : entries) {
      LootWeight entry;
      entry.loot = table;
      entry.weight = weight;
      loot.lootProbabilities.push_back(entry);
    }
    loot.minGold = minGold;
    loot.maxGold = maxGold;
    loot.goldProbability = goldProbability;
    return loot;
  }
};

TEST_F(LootTest, ACardIsPickedWhenTheDrawIsAtMostItsWeight) {
  const LootTableInfo& table = Table("ab", {{&a, 1.0f}, {&b, 3.0f}});
  struct Case {
    double fraction;  // of the sum 4
    const CardInfo* expected;
  };
  const Case cases[] = {
      {0.0, &a},
      {0.2499999, &a},  // x just below 1.0
      {0.375, &b},      // x = 1.5
      {1.0, &b},        // x = 4: after A, exactly B's weight is left
  };
  // The loop variable hides the fixture's card of the same name. The fraction is set again on each
  // pass because the pick uses it up.
  for (const Case& c : cases) {
    SetNextFraction(random, c.fraction);
    EXPECT_EQ(table.RandomLoot(random), c.expected) << "fraction " << c.fraction;
  }
}

TEST_F(LootTest, ANestedTableDrawsAgainWithItsOwnSum) {
  const LootTableInfo& inner = Table("inner", {{&a, 1.0f}, {&b, 1.0f}});
  // The weights add up to 4. Nested tables are walked before the table's own cards: 1.2 falls into
  // the nested table, though its entry is given last.
  const LootTableInfo& outer = Table("outer", {{&c, 2.0f}}, {{&inner, 2.0f}});
  SetNextFraction(random, 0.3);  // x = 1.2 of 4: within the nested table's weight of 2
  platform::Random reference;
  // The copied state replays the expected draws, one over the outer sum 4 and one over the inner
  // sum 2. Comparing states afterwards counts the draws whichever card came out.
  reference.SetState(random.GetState());
  const CardInfo* card = outer.RandomLoot(random);
  EXPECT_TRUE(card == &a || card == &b);
  reference.Range(0.0f, 4.0f);
  reference.Range(0.0f, 2.0f);
  EXPECT_EQ(random.GetState(), reference.GetState()) << "exactly two draws";

  SetNextFraction(random, 0.75);  // x = 3 of 4: past the nested table, into C
  // Passing the nested table leaves 3 - 2 = 1, which is within the remaining card's weight of 2.
  EXPECT_EQ(outer.RandomLoot(random), &c);
}

TEST_F(LootTest, EmptyAndZeroWeightTablesGiveNothing) {
  EXPECT_EQ(Table("empty", {}).RandomLoot(random), nullptr);
  EXPECT_EQ(Table("zero", {{&a, 0.0f}}).RandomLoot(random), nullptr);
  const LootTableInfo& emptyInner = Table("emptyinner", {});
  // The entry fires at 100 percent, but the pick ends in an empty table. The result must then be
  // an empty list, not a list holding a null card.
  Loot loot = MakeLoot({{&Table("outer", {}, {{&emptyInner, 1.0f}}), 100.0f}});
  EXPECT_TRUE(loot.RandomLoot(random).empty());
}

TEST_F(LootTest, EachEntryFiresOnTheTruncatedPercent) {
  const LootTableInfo& only = Table("onlya", {{&a, 1.0f}});
  Loot loot = MakeLoot({{&only, 99.9f}});
  struct Case {
    uint32_t roll;
    size_t cards;
  };
  // 99.9 is cut to 99 and the roll must be below it, so 98 fires and 99 does not, although 99 is
  // less than 99.9.
  for (const Case& c : {Case{0, 1}, Case{98, 1}, Case{99, 0}}) {
    SetNextDraw(random, c.roll);
    EXPECT_EQ(loot.RandomLoot(random).size(), c.cards) << "roll " << c.roll;
  }
}

TEST_F(LootTest, PurseComesWithItsChanceAndWithinItsRange) {
  Loot never = MakeLoot({}, 10, 20, 0);
  Loot always = MakeLoot({}, 10, 20, 100);
  random.InitState(7);
  for (int i = 0; i < 200; ++i) {
    // A missed purse gives 0, not the minimum of 10.
    EXPECT_EQ(never.RandomGold(random), 0);
    int32_t gold = always.RandomGold(random);
    EXPECT_GE(gold, 10);
    EXPECT_LE(gold, 20);
  }
}

TEST_F(LootTest, StatisticsOfAFloorsLoot) {
  auto& dear = Consumable("dear", ConsumableType::HealingPotion);
  dear.shopBuyPrice = 10;
  auto& cheap = Consumable("cheap", ConsumableType::Bandage);
  cheap.shopBuyPrice = 2;
  auto& blade = Equipment("blade", EquipmentType::Weapon);
  blade.shopBuyPrice = 30;
  const LootTableInfo& potions = Table("potions", {{&dear, 1.0f}, {&cheap, 3.0f}});
  const LootTableInfo& mixed = Table("mixed", {{&blade, 1.0f}}, {{&potions, 1.0f}});
  Loot loot = MakeLoot({{&potions, 50.0f}, {&mixed, 25.0f}}, 10, 20, 40);

  LootStat stat = loot.CalculateStats(1, game);
  // Nothing drops when both entries miss: 0.5 * 0.75 = 0.375.
  EXPECT_EQ(stat.zeroLootChance, "37.5%");
  // The purse averages (10 + 20) / 2 = 15, and 40 percent of that is 6.
  EXPECT_FLOAT_EQ(stat.goldValue, 6.0f);
  // potions: (10 + 3 * 2) / 4 = 4; mixed: (30 + 4) / 2 = 17; 4 * 0.5 + 17 * 0.25 = 6.25.
  EXPECT_FLOAT_EQ(stat.lootValue, 6.25f);
  EXPECT_FLOAT_EQ(stat.totalValue, 12.25f);

  // "dear" is reachable through both entries: two lines, one count with both shares added.
  std::vector<std::string> expectedLines = {"blade - 12.5%", "cheap - 37.5%", "cheap - 9.4%", "dear - 12.5%",
                                            "dear - 3.1%"};
  // The lines are in text order. Through the second entry "cheap" gets 0.25 * 1/2 * 3/4 = 9.375
  // percent, shown as 9.4.
  EXPECT_EQ(stat.lootPercentage, expectedLines);
  // The sum uses the rounded share 0.031, not the exact 0.03125.
  EXPECT_FLOAT_EQ(stat.lootItemsNumber.GetValue("dear"), 0.125f + 0.031f);
  EXPECT_FLOAT_EQ(stat.lootItemsNumber.GetValue("cheap"), 0.375f + 0.094f);
  EXPECT_FLOAT_EQ(stat.lootCategoryNumber.GetValue("Weapon"), 0.125f);
  EXPECT_FLOAT_EQ(stat.lootCategoryNumber.GetValue("Consumable"), 0.5f + 0.125f);
}

TEST_F(LootTest, TableStatisticsListPercentFirst) {
  LootTableInfo& table = Table("ab", {{&a, 1.0f}, {&b, 3.0f}});
  table.CalculateStats();
  EXPECT_EQ(table.lootPercentage, (std::vector<std::string>{"25% - a", "75% - b"}));
}

TEST_F(LootTest, ContainerStatisticsHaveOneEntryPerFloor) {
  LootInfo info;
  const LootTableInfo& only = Table("onlya", {{&a, 1.0f}});
  info.loot.defaultValue = MakeLoot({{&only, 50.0f}});
  // The override names floor 2 alone, so index 1 of the statistics changes while floors 1 and 3
  // keep the default.
  info.loot.overrideProperties.push_back({{2}, MakeLoot({{&only, 100.0f}})});
  info.CalculateStats(3, game);
  ASSERT_EQ(info.lootStats.size(), 3u);
  EXPECT_EQ(info.lootStats[0].zeroLootChance, "50%");
  EXPECT_EQ(info.lootStats[1].zeroLootChance, "0%");
  EXPECT_EQ(info.lootStats[2].zeroLootChance, "50%");
}

}  // namespace
}  // namespace cryptmoor::test
