// Inventories and shops written into a save file and read back through the file format itself.
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/ShopInventory.h"
#include "cards/Shopkeeper.h"
#include "cards/ShopkeeperTemplate.h"
#include "core/data/SampleSnapshots.h"
#include "core/data/SnapshotGraph.h"

namespace cryptmoor::test {
namespace {

struct InventorySaveLoadTest : CardsTest {
  // Sends the run through bytes and back, so the result shares no objects with the original. A
  // failed decode is reported with its error text but does not stop the caller, which must check
  // for null itself.
  std::shared_ptr<GameData> RoundTrip(const std::shared_ptr<GameData>& run) {
    std::vector<uint8_t> bytes = SnapshotGraph::Encode(*run);
    std::string error;
    auto loaded = SnapshotGraph::DecodeGameData(bytes, error);
    EXPECT_TRUE(loaded) << error;
    return loaded;
  }
};

TEST_F(InventorySaveLoadTest, PlayerSlotsBackpackAndWearSurviveASave) {
  auto& sword = Equipment("sword", EquipmentType::Weapon, true, 0.1f);
  auto& ring = Equipment("ring", EquipmentType::Ring, true, 0.05f);
  auto& potion = Consumable("healingpoison", ConsumableType::HealingPotion, true, 3);
  PlayerInventory& inventory = player.inventory;
  Card* s = inventory.AddCard(sword);
  // Wear is set to values other than a new card's, so that a field lost on the way shows up after
  // loading.
  s->durability = 0.3f;
  inventory.Equip(*s);
  Card* r = inventory.AddCard(ring);
  r->durability = 0.123f;
  inventory.Equip(*r);
  // Seven copies with a stack size of 3, chosen so that the last place is only partly filled.
  for (int i = 0; i < 7; ++i) inventory.AddCard(potion);
  inventory.PutToBackpack(*inventory.GetCard("healingpoison"));
  inventory.money = 77;

  inventory.CreateSnapshot();
  // The encoder takes a whole run, so a sample run carries the inventory under test.
  auto run = SampleSnapshots::Run(1);
  run->player->inventory = inventory.GetState();
  auto loaded = RoundTrip(run);
  ASSERT_TRUE(loaded);

  // A fresh user and inventory, so whatever is found below can only have come from the record.
  FakeUser other{game};
  PlayerInventory restored(&other, game);
  restored.SetState(loaded->player->inventory);
  EXPECT_EQ(restored.money, 77);
  ASSERT_NE(restored.weapon, nullptr);
  EXPECT_EQ(restored.weapon->Info().id, "sword");
  EXPECT_FLOAT_EQ(restored.weapon->durability, 0.3f);
  ASSERT_NE(restored.ring1, nullptr);
  EXPECT_FLOAT_EQ(restored.ring1->durability, 0.123f);
  // A single ring goes into the first ring slot and the second stays empty.
  EXPECT_EQ(restored.ring2, nullptr);
  EXPECT_EQ(restored.armor, nullptr);
  // The backpack went back into the list before the save, merged into one stack of seven.
  ASSERT_EQ(restored.cards.size(), 1u);
  EXPECT_EQ(restored.cards.front()->quantity, 7);
  // Quantity and places are counted differently: seven copies at three to a place need 3 + 3 + 1,
  // so 3 places, although they form one entry. The worn sword and ring are not part of this count.
  EXPECT_EQ(restored.InventoryItemsCount(true), 3);
  EXPECT_TRUE(restored.backpackCards.empty());
}

TEST_F(InventorySaveLoadTest, AShopKeepsItsPriceTableAndPrices) {
  auto& potion = Consumable("healingpoison", ConsumableType::HealingPotion);
  potion.shopBuyPrice = 14;
  potion.shopSellPrice = 25;
  potion.recyclePrice = 5;
  auto& sword = Equipment("sword", EquipmentType::Weapon, true);
  sword.shopBuyPrice = 40;
  sword.shopSellPrice = 90;

  ShopkeeperTemplate templ;
  templ.name = "shopkeeper";
  Shopkeeper keeper(templ, game);
  keeper.Init(Cell(2, 3), Direction::Left, 3, false);
  ShopInventory& shop = keeper.Inventory();
  shop.levelNum = 3;
  shop.money = 321;
  shop.AddCard(potion);
  shop.AddCard(potion);
  Card* worn = shop.AddCard(sword);
  worn->durability = 0.6f;
  std::vector<int32_t> prices;
  for (const auto& card : shop.cards) {
    // Prices are asked before the snapshot, so that the modifiers they rest on are in the table
    // when it is saved.
    prices.push_back(shop.GetShopSellPrice(*card));
    prices.push_back(shop.GetShopBuyPrice(*card));
  }
  keeper.CreateSnapshot();

  auto run = SampleSnapshots::Run(1);
  // The shopkeeper is stored as the room's character, that is, through a more general type.
  run->levelsData.front()->rooms.front()->character = keeper.GetState();
  auto loaded = RoundTrip(run);
  ASSERT_TRUE(loaded);
  // The decoder has to rebuild the specific record type; if it came back as a plain character,
  // this cast would give null.
  auto record = std::dynamic_pointer_cast<ShopkeeperData>(loaded->levelsData.front()->rooms.front()->character);
  ASSERT_TRUE(record);

  Shopkeeper restored(templ, game);
  restored.SetState(record);
  ShopInventory& again = restored.Inventory();
  EXPECT_EQ(restored.CurrentRoom(), Cell(2, 3));
  EXPECT_EQ(restored.RoomOrientation(), Direction::Left);
  EXPECT_EQ(again.levelNum, 3);
  EXPECT_EQ(again.money, 321);
  const auto& before = shop.shopTable.Table()->items;
  const auto& after = again.shopTable.Table()->items;
  // Guards the loop, which indexes both tables by position; the order of the entries must survive
  // as well.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i]->id, before[i]->id);
    // Modifiers are compared exactly, not approximately, since even a small drift could tip a
    // rounded price.
    EXPECT_EQ(after[i]->shopBuyModifier, before[i]->shopBuyModifier);
    EXPECT_EQ(after[i]->shopSellModifier, before[i]->shopSellModifier);
  }
  // Pricing again draws nothing new and gives the same prices.
  auto state = random.GetState();
  std::vector<int32_t> pricesAgain;
  for (const auto& card : again.cards) {
    pricesAgain.push_back(again.GetShopSellPrice(*card));
    pricesAgain.push_back(again.GetShopBuyPrice(*card));
  }
  EXPECT_EQ(pricesAgain, prices);
  EXPECT_EQ(random.GetState(), state);
}

}  // namespace
}  // namespace cryptmoor::test
