/*
 * Checks cards against a fake game, player and room: their prices, their order in an inventory,
 * what using them does, and how they are drawn and saved. Each test makes definitions through the
 * fixture, which also enters them in the spawner's catalogue, and then builds cards that refer to
 * those definitions. Effects are read from what the fakes recorded, not from the card alone.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/Card.h"
#include "cards/CardView.h"
#include "core/LevelProperties.h"

namespace cryptmoor::test {
namespace {

using CardTest = CardsTest;

TEST_F(CardTest, PricesFollowWearOnlyForDurableEquipmentAndInflationOnlyWhenAffected) {
  auto& sword = Equipment("sword", EquipmentType::Weapon, true, 0.1f, 9);
  sword.shopSellPrice = 20;
  sword.shopBuyPrice = 12;
  auto& ring = Equipment("ring", EquipmentType::Ring, false, 0.0f, 9);
  auto& potion = Consumable("healingpoison", ConsumableType::HealingPotion, true, 5, 5);
  potion.shopSellPrice = 7;
  potion.isAffectedByInflation = true;
  FloatLevelProperties inflation(1.0f);
  // Floor 3 gets 1.5 and other floors keep the default of 1.0, which is why the potion is priced
  // on floors 3 and 1 below.
  inflation.overrideProperties.push_back({{3}, 1.5f});
  // The game holds only a pointer to this local, so prices have to be asked before the test body
  // ends.
  game.inflationLevel = &inflation;

  Card wornSword(sword, 0.5f);
  Card wornRing(ring, 0.5f);
  Card potionCard(potion, 1.0f);
  struct Case {
    const char* what;
    int32_t actual;
    int32_t expected;
  };
  // The odd base prices pin the rounding: 9 * 0.5 = 4.5 must give 4 and 7 * 1.5 = 10.5 must give
  // 10, so rounding halves up would fail.
  const Case cases[] = {
      {"durable sword at 0.5 recycles for half of 9", wornSword.RecyclePrice(), 4},
      {"durable sword sells for half", wornSword.ShopSellPrice(game, 3), 10},
      {"durable sword is bought for half", wornSword.ShopBuyPrice(game, 3), 6},
      {"a ring that does not wear keeps its price", wornRing.RecyclePrice(), 9},
      {"inflation 1.5 on a base price of 7", potionCard.ShopSellPrice(game, 3), 10},
      {"no inflation on floor 1", potionCard.ShopSellPrice(game, 1), 7},
      {"the sword ignores inflation", Card(sword, 1.0f).ShopSellPrice(game, 3), 20},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(CardTest, SortPutsEquipmentThenRoomCardsThenConsumablesThenPriceThenId) {
  auto& cheapSword = Equipment("dagger", EquipmentType::Weapon, false, 0.0f, 3);
  auto& dearSword = Equipment("sword", EquipmentType::Weapon, false, 0.0f, 30);
  // At 100 the cave is the dearest card here yet must stay behind the dagger at 3, which shows
  // that kind is compared before price. The bandage and berries tie at 2, so only the id separates
  // them.
  auto& cave = RoomCard("cave", RoomType::Cave, 100);
  auto& bandage = Consumable("bandage", ConsumableType::Bandage, true, 5, 2);
  auto& berries = Consumable("berries", ConsumableType::Berries, true, 5, 2);
  PlayerInventory& inventory = player.inventory;
  for (const CardInfo* info :
       std::initializer_list<const CardInfo*>{&berries, &cave, &cheapSword, &bandage, &dearSword}) {
    inventory.AddCard(*info);
  }
  std::vector<std::string> order;
  for (Card* card : inventory.GetCards(nullptr, true)) order.push_back(card->Info().id);
  EXPECT_EQ(order, (std::vector<std::string>{"sword", "dagger", "cave", "bandage", "berries"}));
}

TEST_F(CardTest, UsingAConsumableTakesOneCopyOnlyWhenItsActionActs) {
  auto& torch = Consumable("torch", ConsumableType::Torch);
  PlayerInventory& inventory = player.inventory;
  // Both copies end up in one stack, so this pointer stands for a quantity of 2.
  Card* card = inventory.AddCard(torch);
  inventory.AddCard(torch);

  room.freeSlots[ItemHolderType::Wall] = 0;
  EXPECT_FALSE(card->Use(game, nullptr));
  EXPECT_EQ(inventory.GetCard("torch")->quantity, 2);
  EXPECT_TRUE(player.shown.empty());

  room.freeSlots[ItemHolderType::Wall] = 1;
  EXPECT_TRUE(card->Use(game, nullptr));
  EXPECT_EQ(inventory.GetCard("torch")->quantity, 1);
  ASSERT_EQ(player.shown.size(), 1u);
  EXPECT_EQ(player.shown.front(), std::make_pair(std::string("torch"), Spawner::SHOW_ITEM_SECONDS));
  EXPECT_EQ(player.sounds, std::vector<std::string>{"torchSound"});
}

TEST_F(CardTest, RoomCardsOpenTheTransformAndEquipmentIsNotUsed) {
  struct TransformGame : FakeGame {
    using FakeGame::FakeGame;
    void ToggleRoomTransform(bool isOn, ItemRoom*, Card* card) override {
      opened = isOn;
      with = card;
    }
    bool opened = false;
    Card* with = nullptr;
  } transformGame{random};
  transformGame.player = &player;
  Card roomCard(RoomCard("cave", RoomType::Cave), 1.0f);
  Card sword(Equipment("sword", EquipmentType::Weapon), 1.0f);
  // False although the transform opened: the result tells whether a copy is to be spent, not
  // whether anything happened.
  EXPECT_FALSE(roomCard.Use(transformGame, nullptr));
  EXPECT_TRUE(transformGame.opened);
  EXPECT_EQ(transformGame.with, &roomCard);
  EXPECT_FALSE(sword.Use(transformGame, nullptr));
}

TEST_F(CardTest, MissingArtBecomesThePlaceholderForTheWholeDefinition) {
  spawner.noArtImage = "cards/noart";
  auto& ring = Equipment("ring", EquipmentType::Ring);
  ring.image.clear();
  CardView first = spawner.SpawnCard(Card(ring, 1.0f));
  EXPECT_EQ(first.image, "cards/noart");
  // The placeholder is written back into the shared definition, not just into the view.
  EXPECT_EQ(ring.image, "cards/noart");
  EXPECT_EQ(first.titleKey, "CARD_TITLE_RING");
}

TEST_F(CardTest, SnapshotRecordsRebuildTheCardAndUnknownIdsAreDropped) {
  auto& sword = Equipment("sword", EquipmentType::Weapon, true);
  Card card(sword, 0.42f);
  card.CreateSnapshot();
  auto restored = Card::FromData(card.GetState());
  ASSERT_TRUE(restored);
  // Compares addresses: the restored card must refer to the catalogue's own definition, found by
  // id, and not to a copy.
  EXPECT_EQ(&restored->Info(), &sword);
  EXPECT_FLOAT_EQ(restored->durability, 0.42f);

  auto unknown = std::make_shared<CardData>();
  unknown->id = "nosuchcard";
  EXPECT_EQ(Card::FromData(unknown), nullptr);
}

}  // namespace
}  // namespace cryptmoor::test
