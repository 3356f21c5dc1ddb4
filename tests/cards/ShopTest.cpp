/*
 * Checks how a shop prices, offers, stocks and trades cards, and how a shopkeeper picks its kind
 * of shop. Several tests push fixed modifiers straight into the shop's price table, so that the
 * expected sums can be worked out by hand. Where random draws matter, a test first prepares the
 * generator by seed, by copied state or by a chosen next value, which makes the order of draws
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/ShopInfo.h"
#include "cards/ShopInventory.h"
#include "cards/Shopkeeper.h"
#include "cards/ShopkeeperTemplate.h"

namespace cryptmoor::test {
namespace {

struct ShopTest : CardsTest {
  // Neither durable nor inflated: recycles for 10, the shop pays 12 and asks 20 at base.
  ConsumableCardInfo& plain = [this]() -> ConsumableCardInfo& {
    auto& info = Consumable("plain", ConsumableType::Map, true, 5, 10);
    info.shopBuyPrice = 12;
    info.shopSellPrice = 20;
    return info;
  }();

  static void SetModifiers(ShopInventory& shop, const std::string& id, float buy, float sell) {
    auto item = std::make_shared<ShopItem>();
    item->id = id;
    item->shopBuyModifier = buy;
    item->shopSellModifier = sell;
    // Appended without sorting, so callers add entries in ascending sell modifier wherever order
    // matters. An entry that is already present also keeps the shop from drawing its own modifiers
    // for that id.
    shop.shopTable.Table()->items.push_back(item);
  }
};

TEST_F(ShopTest, PricesWithAndWithoutTrader) {
  struct Case {
    bool trader;
    int32_t pays;
    int32_t asks;
  };
  // The skill stays on the player once inserted, so the case without it has to come first. The
  // shop asks 20 * 0.8 = 16, or 13 with the skill. It pays 11 in both cases, not 12 * 0.8 = 9.6:
  // the result stays above the recycling value of 10.
  for (const Case& c : {Case{false, 11, 16}, Case{true, 11, 13}}) {
    if (c.trader) player.skills.insert(SkillType::Trader);
    ShopInventory shop{game};
    SetModifiers(shop, "plain", 0.8f, 0.8f);
    Card card(plain, 1.0f);
    EXPECT_EQ(shop.GetShopBuyPrice(card), c.pays) << "trader " << c.trader;
    EXPECT_EQ(shop.GetShopSellPrice(card), c.asks) << "trader " << c.trader;
  }
}

TEST_F(ShopTest, ModifiersAreDrawnOncePerShopAndKeptSortedBySellModifier) {
  ShopInventory first{game};
  ShopInventory second{game};
  Card card(plain, 1.0f);
  int32_t price = first.GetShopSellPrice(card);
  EXPECT_EQ(first.GetShopSellPrice(card), price);
  ASSERT_EQ(first.shopTable.Table()->items.size(), 1u);
  const ShopItem& drawn = *first.shopTable.Table()->items.front();
  for (float modifier : {drawn.shopBuyModifier, drawn.shopSellModifier}) {
    EXPECT_GE(modifier, 0.8f);
    EXPECT_LE(modifier, 1.2f);
  }
  second.GetShopSellPrice(card);
  EXPECT_NE(second.shopTable.Table()->items.front()->shopSellModifier, drawn.shopSellModifier);

  for (const char* id : {"x", "y", "z", "w"}) first.shopTable.GetShopSellModifier(id, random);
  const auto& items = first.shopTable.Table()->items;
  EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                             [](const auto& l, const auto& r) { return l->shopSellModifier < r->shopSellModifier; }));
}

TEST_F(ShopTest, ANewEntryDrawsTheSellModifierFirst) {
  platform::Random reference;
  // Copying the state before the shop draws lets the reference predict the next two values. The
  // buy modifier is requested first below, yet must equal the second value, because one request
  // fills both modifiers.
  reference.SetState(random.GetState());
  float sell = reference.Range(0.8f, 1.2f);
  float buy = reference.Range(0.8f, 1.2f);
  ShopInventory shop{game};
  EXPECT_FLOAT_EQ(shop.shopTable.GetShopBuyModifier("plain", random), buy);
  EXPECT_FLOAT_EQ(shop.shopTable.GetShopSellModifier("plain", random), sell);
}

TEST_F(ShopTest, BestOffersAreTheTwoStockedCardsWithTheLowestSellModifiers) {
  auto& other = Consumable("other", ConsumableType::Note);
  auto& third = Consumable("third", ConsumableType::Ladder);
  ShopInventory shop{game};
  shop.AddCard(plain);
  shop.AddCard(other);
  shop.AddCard(third);
  // Sorted by sell modifier; "absent" is cheapest but not in stock.
  SetModifiers(shop, "absent", 1.0f, 0.81f);
  SetModifiers(shop, "third", 1.0f, 0.85f);
  SetModifiers(shop, "plain", 1.0f, 0.9f);
  SetModifiers(shop, "other", 1.0f, 1.1f);
  InventoryFilter best(CardType::Consumable);
  best.highlight = true;
  // Going up the table, absent at 0.81 is passed over, third at 0.85 and plain at 0.9 are taken,
  // and other at 1.1 is left out. Stocking order plays no part.
  auto offers = shop.GetCards(&best, false);
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0]->Info().id, "third");
  EXPECT_EQ(offers[1]->Info().id, "plain");
}

TEST_F(ShopTest, PurchasesAndSalesMoveOneCopyAndTheMoney) {
  ShopInventory shop{game};
  SetModifiers(shop, "plain", 0.8f, 0.8f);
  Card* stock = shop.AddCard(plain);
  shop.AddCard(plain);
  PlayerInventory& hero = player.inventory;
  hero.money = 15;
  EXPECT_FALSE(shop.Purchase(hero, *stock));  // asks 16
  EXPECT_EQ(hero.cards.size(), 0u);
  hero.money = 16;
  EXPECT_TRUE(shop.Purchase(hero, *stock));
  EXPECT_EQ(hero.money, 0);
  EXPECT_EQ(shop.money, 16);
  EXPECT_EQ(stock->quantity, 1);
  ASSERT_EQ(game.statistics.bought.size(), 1u);

  Card* mine = hero.GetCard("plain");
  shop.money = 10;
  EXPECT_FALSE(shop.Sell(hero, *mine));  // pays 11
  shop.money = 11;
  EXPECT_TRUE(shop.Sell(hero, *mine));
  EXPECT_EQ(hero.money, 11);
  EXPECT_EQ(shop.money, 0);
  EXPECT_EQ(hero.GetCard("plain"), nullptr);
  EXPECT_EQ(shop.GetCard("plain")->quantity, 2);
}

TEST_F(ShopTest, StockMergesStacksAndThePurseGrowsWithTheSquareRootOfTheFloor) {
  const LootTableInfo& table = Table("only", {{&plain, 1.0f}});
  ShopInfo info;
  info.goldOnLevelOne = 100;
  LootTableQuantity line;
  line.probability = 100;
  line.minQuantity = 3;
  line.maxQuantity = 3;
  line.table = &table;
  info.cardTables.push_back(line);

  // Equal seeds give both shops the same draws, so only the floor separates the purses: sqrt(4) =
  // 2 doubles the gold. The tolerance of 1 covers whole-number money: 90.6 may become 91, while
  // its double 181.2 becomes 181, not 182.
  random.InitState(99);
  ShopInventory floorOne{game};
  floorOne.Generate(info, 1);
  random.InitState(99);
  ShopInventory floorFour{game};
  floorFour.Generate(info, 4);

  ASSERT_EQ(floorOne.cards.size(), 1u);
  EXPECT_EQ(floorOne.cards.front()->quantity, 3);
  EXPECT_EQ(floorFour.levelNum, 4);
  EXPECT_GE(floorOne.money, 80);
  EXPECT_LE(floorOne.money, 120);
  EXPECT_NEAR(floorFour.money, 2 * floorOne.money, 1);
}

TEST_F(ShopTest, ATableLineIsSkippedWhenItsProbabilityIsBelowTheDraw) {
  const LootTableInfo& table = Table("only", {{&plain, 1.0f}});
  ShopInfo info;
  LootTableQuantity line;
  line.probability = 40;
  line.minQuantity = 1;
  line.maxQuantity = 1;
  line.table = &table;
  info.cardTables.push_back(line);
  struct Case {
    uint32_t roll;
    size_t cards;
  };
  // The limit is inclusive: a roll of 40 against a probability of 40 still yields the card, and 41
  // yields none.
  for (const Case& c : {Case{40, 1}, Case{41, 0}}) {
    SetNextDraw(random, c.roll);
    EXPECT_EQ(info.RandomCards(random).size(), c.cards) << "roll " << c.roll;
  }
}

TEST_F(ShopTest, ShopkeeperChoosesItsShopKindByWeight) {
  ShopInfo small;
  ShopInfo large;
  ShopkeeperTemplate templ;
  templ.name = "shopkeeper";
  ShopInfoWeight smallWeight;
  smallWeight.shopInfo = &small;
  smallWeight.weight = 1.0f;
  ShopInfoWeight largeWeight;
  largeWeight.shopInfo = &large;
  largeWeight.weight = 3.0f;
  templ.shopInfoLevelProperties.defaultValue = {smallWeight, largeWeight};
  Shopkeeper keeper(templ, game);
  struct Case {
    double fraction;
    const ShopInfo* expected;
  };
  // The weights add up to 4, so small covers the first quarter: 0.2 * 4 = 0.8 lies within its
  // weight of 1, while 0.3 * 4 = 1.2 falls into large. Only the default list is filled, so floor 1
  // uses it.
  for (const Case& c : {Case{0.2, &small}, Case{0.3, &large}}) {
    SetNextFraction(random, c.fraction);
    EXPECT_EQ(keeper.ChooseShopInfo(1), c.expected) << c.fraction;
  }
  EXPECT_FALSE(keeper.IsHostile());
}

}  // namespace
}  // namespace cryptmoor::test
