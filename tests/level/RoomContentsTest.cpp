// The room with its real contents: item kinds, levers bound to passages, items placed and removed during
// play, the shopkeeper's shop, and the loot figures of the balancing estimates.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "cards/Card.h"
#include "cards/CardGame.h"
#include "cards/ConsumableCardInfo.h"
#include "cards/LeverItem.h"
#include "cards/LootInfo.h"
#include "cards/LootItem.h"
#include "cards/LootTableInfo.h"
#include "cards/PortalItem.h"
#include "cards/ShopInfo.h"
#include "cards/Shopkeeper.h"
#include "cards/ShopkeeperTemplate.h"
#include "level/LevelGame.h"
#include "platform/Random.h"

namespace cryptmoor {
namespace {

// Unlike the other fixtures, this one holds the content open: a test first adds templates through
// set, then moves content into a CatalogScope of its own, and only then builds a level. Moving the
// pointer does not move the set, so references to its templates remain usable after the move.
class RoomContents : public ::testing::Test {
 protected:
  StandaloneFloorServices run;  // the floors' services: plain stand-ins and one generator
  ConsumableCardInfo& AddCard(const std::string& id, int32_t buyPrice, bool inflated) {
    auto card = std::make_unique<ConsumableCardInfo>();
    card->id = id;
    card->shopBuyPrice = buyPrice;
    card->shopSellPrice = buyPrice * 2;
    card->recyclePrice = 1;
    card->isAffectedByInflation = inflated;
    card->isStackable = true;
    card->stackSize = 10;
    set.consumableCards.push_back(std::move(card));
    // The card is owned by the set, so its address stays the same when further cards are added;
    // the loot table stores that address.
    return *set.consumableCards.back();
  }

  // Cards "bread" (weight 1, price 10, inflated) and "salt" (weight 3, price 20) in table "goods".
  LootTableInfo& AddGoods() {
    auto table = std::make_unique<LootTableInfo>();
    table->id = "goods";
    CardWeight bread;
    bread.weight = 1.0f;
    bread.card = &AddCard("bread", 10, true);
    CardWeight salt;
    salt.weight = 3.0f;
    salt.card = &AddCard("salt", 20, false);
    // The weights add up to 4, so a draw gives bread one time in four and salt three times in
    // four.
    table->cards = {bread, salt};
    set.lootTables.push_back(std::move(table));
    return *set.lootTables.back();
  }

  // A grocer stocking two cards of the goods, the only shop kind of every floor.
  void AddShop() {
    auto grocer = std::make_unique<ShopInfo>();
    grocer->id = "grocer";
    grocer->goldOnLevelOne = 100;
    LootTableQuantity line;
    // A chance of 100 and equal quantities make the stock exactly two cards; only which cards they
    // are is left to the draw.
    line.probability = 100;
    line.minQuantity = 2;
    line.maxQuantity = 2;
    line.table = &AddGoods();
    grocer->cardTables = {line};
    // Taken before the pointer is moved away on the next line, when grocer becomes null.
    shopInfo = grocer.get();
    set.shopInfos.push_back(std::move(grocer));
    set.shopKeeperTemplate = std::make_unique<ShopkeeperTemplate>();
    set.shopKeeperTemplate->name = "keeper";
    ShopInfoWeight weight;
    weight.weight = 1.0f;
    weight.shopInfo = shopInfo;
    // A single entry in the default value means that every floor gets this shop kind, though
    // choosing it still costs a draw.
    set.shopKeeperTemplate->shopInfoLevelProperties.defaultValue = {weight};
  }

  std::unique_ptr<ContentSet> content = test::PlainContent();
  // Bound to the object behind content, so it must be declared after it. After the move content is
  // null, and set is the way to reach the templates.
  ContentSet& set = *content;
  LevelDescription description = test::Description(4, 4);
  const ShopInfo* shopInfo = nullptr;
};

TEST_F(RoomContents, ItemsAreTheirKindsAndALeverWorksItsPassage) {
  // Minimum and maximum of 1 guarantee one lever and one chest in the corridor, whatever the
  // chance of 0 says.
  ItemTemplate& lever = test::AddItem(set, "lever", ItemHolderType::Wall,
                                      {test::Probability(RoomType::Corridor, 1, 1, 0)}, ItemKind::Lever);
  lever.normalImage = "lever_up";
  lever.usedImage = "lever_down";
  test::AddItem(set, "chest", ItemHolderType::Floor, {test::Probability(RoomType::Corridor, 1, 1, 0)},
                ItemKind::Loot);
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  Room* room = level->GenerateRoom(RoomType::Corridor, {0, 0}, {.generateItems = true});
  test::Put(*level, {1, 0});
  ASSERT_EQ(room->Items().size(), 2u);
  // The chest was added second but stands first, because items are filled layer by layer and not
  // in template order.
  EXPECT_TRUE(room->Items()[0].item->IsLootable()) << "the chest's floor layer comes before the wall";
  auto* leverItem = dynamic_cast<LeverItem*>(room->Items()[1].item.get());
  ASSERT_NE(leverItem, nullptr);
  EXPECT_EQ(leverItem->locationRoom, room);

  // A lockable passage looks for a lever in its rooms when it is made, so the room with the lever
  // has to exist already.
  RoomConnection* passage =
      level->GenerateConnection({0, 0}, {1, 0}, {.isBilateral = true, .isLocked = true, .isLockable = true});
  ASSERT_EQ(passage->lever, leverItem);
  EXPECT_EQ(leverItem->Connection(), passage);
  EXPECT_EQ(leverItem->sprite, "lever_up");
  // The first pull unlocks the passage and changes the picture to the used one.
  leverItem->Use();
  EXPECT_FALSE(passage->IsLocked());
  EXPECT_EQ(leverItem->sprite, "lever_down");
  leverItem->Use();
  EXPECT_TRUE(passage->IsLocked()) << "a second pull locks it again";

  // The passage's lock state survives the snapshot, and the rebuilt lever is bound again.
  leverItem->Use();
  // Taken after a third pull, so the record holds an unlocked passage and a used lever, both
  // different from their starting state.
  level->CreateSnapshot();
  room->CreateSnapshot();
  auto other = test::EmptyLevel(run.Services(), description);
  // Made without items, so the lever found later can come only from the restored state.
  Room* restored = other->GenerateRoom(RoomType::Corridor, {0, 0}, {});
  test::Put(*other, {1, 0});
  // The room's state goes in before the connection is restored, since the rebuilt lever must be
  // there for the passage to bind to it.
  restored->SetState(room->GetState());
  RoomConnection* again = other->RestoreConnection(passage->GetState());
  ASSERT_NE(again->lever, nullptr);
  EXPECT_EQ(again->lever->locationRoom, restored);
  EXPECT_FALSE(again->IsLocked());
  // The lever's used state has to agree with the open passage, or the next pull would show the
  // wrong picture.
  EXPECT_TRUE(again->lever->IsUsed());
}

TEST_F(RoomContents, LeverOfAReplacedRoomLeavesItsPassageUnbound) {
  test::AddItem(set, "lever", ItemHolderType::Wall, {test::Probability(RoomType::Corridor, 1, 1, 0)},
                ItemKind::Lever);
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  level->GenerateRoom(RoomType::Corridor, {0, 0}, {.generateItems = true});
  test::Put(*level, {1, 0}, RoomType::Kitchen);
  RoomConnection* passage =
      level->GenerateConnection({0, 0}, {1, 0}, {.isBilateral = true, .isLocked = true, .isLockable = true});
  ASSERT_NE(passage->lever, nullptr);
  // The library is made without items, so no new lever can take the old one's place.
  level->ReplaceRoom(RoomType::Library, Cell(0, 0), {});
  level->FlushDestroyed();
  // The lever went with its room, so the passage must not keep a pointer to it. The lock stays as
  // it was, now with nothing bound to work it.
  EXPECT_EQ(passage->lever, nullptr);
  EXPECT_TRUE(passage->IsLocked());
}

TEST_F(RoomContents, RemovedItemLivesUntilTheEndOfTheTick) {
  test::AddItem(set, "rug", ItemHolderType::Floor, {test::Probability(RoomType::Corridor, 1, 1, 0)});
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  Room* room = level->GenerateRoom(RoomType::Corridor, {0, 0}, {.generateItems = true});
  Room* other = level->GenerateRoom(RoomType::Corridor, {1, 0}, {.generateItems = true});
  // References into the rooms' own items; rug is read again after its removal and must not be
  // touched after the flush at the end.
  Item& rug = *room->Items()[0].item;
  Item& foreign = *other->Items()[0].item;

  // Refusal is silent: neither room loses an item.
  room->RemoveItem(foreign);
  EXPECT_EQ(room->Items().size(), 1u) << "an item of another room is refused";
  EXPECT_EQ(other->Items().size(), 1u);

  room->RemoveItem(rug);
  EXPECT_TRUE(room->Items().empty());
  // The slot is free at once, although the item object still exists; all three floor holders count
  // as empty.
  EXPECT_EQ(room->FreeSlots(ItemHolderType::Floor), 3);
  EXPECT_EQ(rug.Template().name, "rug") << "still alive for the code that asked";
  room->CreateSnapshot();
  // A snapshot taken between removal and flush must leave the item out, or restoring it would
  // bring the rug back.
  EXPECT_TRUE(room->GetState()->items.empty());
  level->FlushDestroyed();
}

TEST_F(RoomContents, PlacingByTemplateName) {
  // Has no probabilities, so the test places every torch by name.
  test::AddItem(set, "torch", ItemHolderType::Wall).isLight = true;
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  Room* room = test::Put(*level, {0, 0});
  // Called through the base class, the view that code working on a room's items gets.
  ItemRoom& asItemRoom = *room;
  ASSERT_EQ(room->lightLevel, 0);

  // Each torch adds one to the light level and takes one wall slot: after the second the level is
  // 2 and one slot is free.
  for (int placed = 1; placed <= 3; ++placed) {
    ASSERT_TRUE(asItemRoom.PlaceItem("torch"));
    EXPECT_EQ(room->lightLevel, placed);
    EXPECT_EQ(asItemRoom.FreeSlots(ItemHolderType::Wall), 3 - placed);
  }
  EXPECT_FALSE(asItemRoom.PlaceItem("torch")) << "the wall layer is full";
  // An unknown name also answers false and leaves the items alone, as the count of 3 below
  // confirms.
  EXPECT_FALSE(asItemRoom.PlaceItem("no such item"));
  ASSERT_EQ(room->Items().size(), 3u);
  // PlaceItem marks its items as put by the player.
  for (const auto& entry : room->Items()) EXPECT_TRUE(entry.item->PutByPlayer());
  EXPECT_TRUE(room->IsLighten());
}

// A room restored from its record over the items it holds counts each light once: the shade and the
// darkness are what they were before the restore.
TEST_F(RoomContents, RestoringARoomOverItsItemsCountsItsLightsOnce) {
  test::AddItem(set, "torch", ItemHolderType::Wall).isLight = true;
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  Room* room = test::Put(*level, {0, 0});
  ItemRoom& asItemRoom = *room;
  ASSERT_TRUE(asItemRoom.PlaceItem("torch"));
  ASSERT_EQ(room->lightLevel, 1);
  // The shade after one torch is kept as the reference, since the restore must return to this
  // value and not just to some lit one.
  const float shade = room->shadeAlpha;
  room->CreateSnapshot();
  // Restoring twice from the same record shows any build-up: if old lights were not taken off
  // first, the level would climb to 2 and then 3.
  for (int restore = 0; restore < 2; ++restore) {
    room->SetState(room->GetState());
    EXPECT_EQ(room->Items().size(), 1u);
    EXPECT_EQ(room->lightLevel, 1) << "after restore " << restore + 1;
    EXPECT_FLOAT_EQ(room->shadeAlpha, shade);
    EXPECT_TRUE(room->IsLighten());
  }
  // A dark room stays dark: no light item, no light.
  Room* dark = test::Put(*level, {1, 0});
  dark->CreateSnapshot();
  dark->SetState(dark->GetState());
  EXPECT_EQ(dark->lightLevel, 0);
  EXPECT_FALSE(dark->IsLighten());
}

TEST_F(RoomContents, TurnBasedItemsFollowTheLevelTurn) {
  ItemTemplate& portal = test::AddItem(set, "portal", ItemHolderType::EntireRoom,
                                       {test::Probability(RoomType::Chapel, 1, 1, 0)}, ItemKind::Portal);
  portal.enabledSprite = "portal_on";
  portal.disabledSprite = "portal_off";
  CatalogScope scope(std::move(content));
  // The turn event belongs to the services handed to the level, so invoking it here reaches the
  // portal in the room.
  LevelGame& game = run.level;
  auto level = test::EmptyLevel(run.Services(), description);
  Room* room = level->GenerateRoom(RoomType::Chapel, {0, 0}, {.generateItems = true});
  auto* item = dynamic_cast<PortalItem*>(room->Items().at(0).item.get());
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsOn()) << "a quiet room without holy power";
  // Setting the flag alone does not notify the portal, which looks at the room again only when the
  // turn event fires.
  room->hasHolyPower = true;
  EXPECT_TRUE(item->IsOn()) << "nothing changes before the turn";
  game.turnEvent.Invoke();
  EXPECT_FALSE(item->IsOn());
  EXPECT_EQ(item->sprite, "portal_off");
}

TEST_F(RoomContents, VisionReachesTheRoomsDirectlyConnected) {
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  // All rooms start invisible around the centre: an open passage to the right, a drop from below,
  // a locked passage to the left, and a further room two steps away.
  Room* centre = test::Put(*level, {1, 1}, RoomType::Corridor, false);
  Room* open = test::Put(*level, {2, 1}, RoomType::Unknown, false);
  Room* drop = test::Put(*level, {1, 0}, RoomType::Corridor, false);
  Room* locked = test::Put(*level, {0, 1}, RoomType::Corridor, false);
  Room* beyond = test::Put(*level, {3, 1}, RoomType::Corridor, false);
  level->GenerateConnection({1, 1}, {2, 1}, {.isBilateral = true});
  level->GenerateConnection({1, 0}, {1, 1}, {});  // one-way, into the centre
  level->GenerateConnection({1, 1}, {0, 1}, {.isBilateral = true, .isLocked = true});
  level->GenerateConnection({2, 1}, {3, 1}, {.isBilateral = true});

  // Shows the centre itself as well as its neighbours.
  centre->UnlockVisionAround(true);
  EXPECT_TRUE(centre->IsVisible());
  EXPECT_TRUE(open->IsVisible());
  EXPECT_TRUE(open->unknownLookActive) << "a hidden neighbour shows its active look";
  EXPECT_TRUE(drop->IsVisible()) << "one-way passages count in either direction";
  EXPECT_FALSE(locked->IsVisible());
  EXPECT_FALSE(beyond->IsVisible()) << "one step without DeepVision";
}

TEST_F(RoomContents, ShopRoomGetsAShopkeeperWithItsKindPurseAndStock) {
  AddShop();
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description, 4);
  // Two generators get the same seed: one is drawn by hand in the order the shop should use, the
  // other is the run's own.
  constexpr int32_t SEED = 77;

  // The draws in their order: the enemy chance, the keeper's facing, the shop kind, the stock line's
  // chance and quantity, one draw per card, then the purse.
  platform::Random expected(SEED);
  // Drawn and thrown away: the enemy chance is rolled for a shop too, and leaving it out would
  // shift every later number.
  expected.Range(0, 100);
  const Direction facing = expected.Range(0, 2) == 1 ? Direction::Right : Direction::Left;
  expected.Range(0.0f, 1.0f);
  expected.Range(0, 100);
  // The upper end is one past the maximum, so a quantity of 2 to 2 is drawn as Range(2, 3).
  expected.Range(2, 3);
  int32_t bread = 0;
  // The draw runs over the total weight 4, and a value up to 1 falls on bread, the first entry.
  for (int i = 0; i < 2; ++i) bread += expected.Range(0.0f, 4.0f) <= 1.0f ? 1 : 0;
  // 100 gold spread by a fifth either way, times the root of the floor number: on floor 4 that is
  // 160 to 240, cut to a whole number.
  const auto purse = static_cast<int32_t>(expected.Range(80.0f, 120.0f) * std::sqrt(4.0f));

  // Seeded right before the room is made, so nothing drawn while building the level counts.
  run.random.InitState(SEED);
  Room* shop = level->GenerateRoom(RoomType::Shop, {1, 1}, {.generateEnemy = true, .generateItems = true});
  // Equal states mean the same number of draws; one extra or missing call would fail here even if
  // the visible results happened to agree.
  EXPECT_EQ(run.random.GetState(), expected.GetState());
  ASSERT_NE(shop->RoomShopkeeper(), nullptr);
  // The keeper counts as a character but not as an enemy or occupant, so code asking for a fight
  // finds nobody.
  EXPECT_TRUE(shop->HasCharacter());
  EXPECT_FALSE(shop->HasEnemy());
  EXPECT_EQ(shop->Occupant(), nullptr);
  Shopkeeper& keeper = *shop->RoomShopkeeper();
  EXPECT_EQ(keeper.shopInfo, shopInfo);
  EXPECT_EQ(keeper.RoomOrientation(), facing);
  EXPECT_EQ(keeper.CurrentRoom(), Cell(1, 1));
  EXPECT_EQ(keeper.Inventory().Money(), purse);
  EXPECT_EQ(keeper.Inventory().levelNum, 4);
  int32_t breadHeld = 0;
  int32_t total = 0;
  for (const Card* card : keeper.Inventory().GetCards(nullptr, false)) {
    // Cards stack, so two breads may be one card with quantity 2; quantities are summed instead of
    // counting cards.
    total += card->quantity;
    if (card->Info().id == "bread") breadHeld += card->quantity;
  }
  EXPECT_EQ(total, 2);
  EXPECT_EQ(breadHeld, bread);
}

TEST_F(RoomContents, ShopkeeperSurvivesTheSnapshotWithStockPurseAndPrices) {
  AddShop();
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description, 2);
  run.random.InitState(5);
  Room* shop = level->GenerateRoom(RoomType::Shop, {0, 0}, {.generateEnemy = true});
  ShopInventory& stock = shop->RoomShopkeeper()->Inventory();
  Card* card = stock.GetCards(nullptr, false).at(0);
  // Both prices are asked before the snapshot, so the modifiers drawn for them are part of what is
  // saved.
  const int32_t asked = stock.GetShopSellPrice(*card);
  const int32_t paid = stock.GetShopBuyPrice(*card);
  shop->CreateSnapshot();

  auto other = test::EmptyLevel(run.Services(), description, 2);
  // Without generateEnemy the shop starts with no keeper; the one found after SetState is built
  // from the record.
  Room* restored = other->GenerateRoom(RoomType::Shop, {0, 0}, {});
  ASSERT_EQ(restored->RoomShopkeeper(), nullptr);
  restored->SetState(shop->GetState());
  ASSERT_NE(restored->RoomShopkeeper(), nullptr);
  EXPECT_FALSE(restored->HasEnemy());
  ShopInventory& again = restored->RoomShopkeeper()->Inventory();
  EXPECT_EQ(again.Money(), stock.Money());
  EXPECT_EQ(again.levelNum, 2);
  ASSERT_EQ(again.GetCards(nullptr, false).size(), stock.GetCards(nullptr, false).size());
  // The restored card is another object, so it is looked up by its id.
  Card* sameCard = again.GetCard(card->Info().id);
  ASSERT_NE(sameCard, nullptr);
  EXPECT_EQ(sameCard->quantity, card->quantity);
  // Taken before the prices are asked again: an unchanged state shows they were read from the
  // record and not drawn anew by luck to the same value.
  const auto before = run.random.GetState();
  EXPECT_EQ(again.GetShopSellPrice(*sameCard), asked);
  EXPECT_EQ(again.GetShopBuyPrice(*sameCard), paid);
  EXPECT_EQ(run.random.GetState(), before) << "the drawn modifiers came back with the shop";
}

TEST_F(RoomContents, RoomLootFiguresUseTheContainersStatisticsAtTheGamesInflation) {
  LootTableInfo& goods = AddGoods();
  auto info = std::make_unique<LootInfo>();
  info->id = "chest_loot";
  Loot loot;
  LootWeight entry;
  // Works as a percentage here: a full chest holds half a card of the goods on average.
  entry.weight = 50.0f;
  entry.loot = &goods;
  loot.lootProbabilities = {entry};
  loot.minGold = 10;
  loot.maxGold = 20;
  // On average 15 gold in 40 of 100 cases, which makes 6 per full chest.
  loot.goldProbability = 40;
  info->loot.defaultValue = loot;
  ItemTemplate& chest = test::AddItem(set, "chest", ItemHolderType::Floor,
                                      {test::Probability(RoomType::Treasury, 2, 2, 0)}, ItemKind::Loot);
  // The address is taken before info is moved into the set two lines below; afterwards info is
  // null.
  chest.loot = info.get();
  // A 20 % chance of being empty leaves the factor 0.8 used in the expected figures.
  chest.zeroLootChance.defaultValue = 20.0f;
  set.lootInfos.push_back(std::move(info));
  CatalogScope scope(std::move(content));

  // Two chests, each full with 80 %: half a card of the goods each, gold 6 each.
  struct Case {
    float inflation;
    float lootValue;  // 2 x 0.8 x 0.5 x the table's mean price
  };
  // Inflation raises only the bread: the mean price is (10 + 60) / 4 = 17.5 and then (20 + 60) / 4
  // = 20, so 0.8 cards are worth 14 and 16.
  for (const Case c :
       {Case{1.0f, 2 * 0.8f * 0.5f * (10 + 3 * 20) / 4.0f}, Case{2.0f, 2 * 0.8f * 0.5f * (20 + 3 * 20) / 4.0f}}) {
    FloatLevelProperties inflation;
    inflation.defaultValue = c.inflation;
    CardGame game(run.random);
    // The game keeps only a pointer, so inflation is declared before the game and outlives it
    // within each pass.
    game.inflationLevel = &inflation;
    const RoomStat stat = Room::CalculateStat(RoomType::Treasury, 3, game);
    EXPECT_FLOAT_EQ(stat.lootValue, c.lootValue) << "inflation " << c.inflation;
    // 9.6 in both cases, as gold does not follow inflation.
    EXPECT_FLOAT_EQ(stat.goldAmount, 2 * 0.8f * 6.0f);
    EXPECT_FLOAT_EQ(stat.totalValue, stat.lootValue + stat.goldAmount);
    // 0.8 cards in all, split by weight 1 to 3 into 0.2 bread and 0.6 salt; the category figure
    // below adds them up again.
    EXPECT_FLOAT_EQ(stat.lootNumber.GetValue("bread"), 0.2f);
    EXPECT_FLOAT_EQ(stat.lootNumber.GetValue("salt"), 0.6f);
    EXPECT_FLOAT_EQ(stat.lootCategoryNumber.GetValue("Consumable"), 0.8f);
  }
}

}  // namespace
}  // namespace cryptmoor
