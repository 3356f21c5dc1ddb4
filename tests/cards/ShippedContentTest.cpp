// The loot, shops and item kinds of the content the game ships, run through the rules.
#include <gtest/gtest.h>

#include "cards/CardGame.h"
#include "cards/ItemFactory.h"
#include "cards/ItemTemplate.h"
#include "cards/LootInfo.h"
#include "cards/ShopInfo.h"
#include "cards/Shopkeeper.h"
#include "cards/ShopkeeperTemplate.h"
#include "core/content/CatalogScope.h"
#include "platform/Random.h"

namespace cryptmoor::test {
namespace {

struct ShippedContentTest : ::testing::Test {
  ShippedContentTest() : scope(CRYPTMOOR_CONTENT_DIR) {
    // The game keeps a pointer into the loaded content. Members are destroyed in reverse order, so
    // the scope, declared first, outlives the game.
    game.inflationLevel = &scope.Content().inflationLevel;
    game.maxLevel = scope.Content().MaxLevel();
    // A fixed seed repeats the same rolls on each run.
    random.InitState(2024);
  }
  CatalogScope scope;
  platform::Random random;
  CardGame game{random};
};

TEST_F(ShippedContentTest, EveryContainerHasStatisticsForEveryFloorAndRollsKnownCards) {
  ASSERT_TRUE(scope.Ok()) << scope.Errors();
  int containers = 0;
  for (const auto& templ : scope.Content().itemTemplates) {
    if (!templ->IsLootable()) continue;
    ASSERT_NE(templ->loot, nullptr) << templ->name;
    ++containers;
    // Works on a copy, because the statistics are stored in the object itself and the loaded
    // template should stay unchanged.
    LootInfo loot = *templ->loot;
    loot.CalculateStats(game.maxLevel, game);
    ASSERT_EQ(static_cast<int32_t>(loot.lootStats.size()), game.maxLevel) << templ->name;
    for (int32_t floor = 1; floor <= game.maxLevel; ++floor) {
      // Floors count from 1, the list from 0.
      const LootStat& stat = loot.lootStats[static_cast<size_t>(floor - 1)];
      EXPECT_EQ(stat.zeroLootChance.back(), '%') << templ->name << " floor " << floor;
      EXPECT_GE(stat.totalValue, stat.lootValue) << templ->name;
      for (int roll = 0; roll < 20; ++roll) {
        for (const CardInfo* card : loot.RandomLoot(floor, random)) {
          ASSERT_NE(card, nullptr);
          // Compares addresses: the rolled card must be the very object the catalog finds under
          // that id, not an equal copy.
          EXPECT_EQ(scope.Content().FindCard(card->id), card);
        }
      }
    }
  }
  // Without this check, content with no containers would pass, as the loop would test nothing.
  EXPECT_GT(containers, 0);
}

TEST_F(ShippedContentTest, TheShopkeeperOpensAShopWithStockAndAPurseOnEveryFloor) {
  ASSERT_TRUE(scope.Ok()) << scope.Errors();
  const ShopkeeperTemplate* templ = scope.Content().shopKeeperTemplate.get();
  ASSERT_NE(templ, nullptr);
  for (int32_t floor = 1; floor <= game.maxLevel; ++floor) {
    // Each floor gets a new shopkeeper, so stock and purse cannot carry over.
    Shopkeeper keeper(*templ, game);
    keeper.Init(Cell(0, 0), Direction::Left, floor, true);
    ASSERT_NE(keeper.shopInfo, nullptr) << "floor " << floor;
    EXPECT_FALSE(keeper.Inventory().cards.empty()) << "floor " << floor;
    EXPECT_GT(keeper.Inventory().money, 0) << "floor " << floor;
    for (const auto& card : keeper.Inventory().cards) {
      // The comparison is strict: a card whose two prices come out equal fails.
      EXPECT_GT(keeper.Inventory().GetShopSellPrice(*card), keeper.Inventory().GetShopBuyPrice(*card));
    }
  }
}

TEST_F(ShippedContentTest, EveryItemTemplateBecomesItsKind) {
  ASSERT_TRUE(scope.Ok()) << scope.Errors();
  for (const auto& templ : scope.Content().itemTemplates) {
    auto item = ItemFactory::Create(*templ, game);
    // The factory picks the item's kind from the template, so both must give the same answers to
    // these four questions.
    EXPECT_EQ(item->IsActive(), templ->IsActive()) << templ->name;
    EXPECT_EQ(item->IsFood(), templ->IsFood()) << templ->name;
    EXPECT_EQ(item->IsTurnBased(), templ->IsTurnBased()) << templ->name;
    EXPECT_EQ(item->IsLootable(), templ->IsLootable()) << templ->name;
  }
}

}  // namespace
}  // namespace cryptmoor::test
