/*
 * Checks how a single room is built, filled with items and enemies, connected, and written to and
 * read from its record, with no hero in play. Each test edits a content set, moves it into a
 * catalog scope and then generates rooms, so room templates are sized before any room uses them.
 * Where chance is involved, a second generator with the same seed repeats the expected draws,
 * which ties the tests to the number and order of draws as well as to the outcome. Changing that
 * order in the room code therefore breaks them even if the odds stay the same.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "characters/Enemy.h"
#include "cards/LootItem.h"
#include "platform/Random.h"

namespace cryptmoor {
namespace {

// Steps a probe from the first state until it meets the second and returns the number of steps.
// Equal states give 0; -1 means the second state was not met within 999 steps.
int DrawsBetween(platform::Random::State before, platform::Random::State after) {
  platform::Random probe;
  probe.SetState(before);
  for (int draws = 0; draws < 1000; ++draws) {
    if (probe.GetState() == after) return draws;
    probe.NextUInt();
  }
  return -1;
}

// The level is left to each test, which declares it after its catalog scope; locals are destroyed
// in reverse order, so the level goes while its templates are still there.
class Rooms : public ::testing::Test {
 protected:
  StandaloneFloorServices run;  // the floors' services: plain stand-ins and one generator
  std::unique_ptr<ContentSet> content = test::PlainContent();
  ContentSet& set = *content;
  LevelDescription description = test::Description(4, 4);
};

TEST_F(Rooms, CreationDrawsForVariationsAndMirroring) {
  RoomTemplate& plain = test::RoomTemplateOf(set, RoomType::Corridor);
  plain.spriteVariations = {"only"};
  RoomTemplate& varied = test::RoomTemplateOf(set, RoomType::Kitchen);
  varied.spriteVariations = {"a", "b", "c"};
  varied.isInvertable = true;
  CatalogScope scope(std::move(content));

  run.random.InitState(3);
  auto before = run.random.GetState();
  Room first(plain, nullptr, run.Services());
  // With one sprite and no mirroring there is nothing to choose, so the generator must not move; a
  // needless draw would shift every later result of the same seed.
  EXPECT_EQ(DrawsBetween(before, run.random.GetState()), 0);

  platform::Random expected(3);
  // The upper bound is exclusive, so this gives an index from 0 to 2. The variation has to be
  // drawn before the mirroring, as the two share one sequence.
  const int32_t variation = expected.Range(0, 3);
  const bool mirrored = expected.Range(0, 2) == 0;
  run.random.InitState(3);
  Room second(varied, nullptr, run.Services());
  // Equal end states show that the room made exactly these two draws and no more.
  EXPECT_EQ(run.random.GetState(), expected.GetState());
  EXPECT_EQ(second.spriteNum, variation);
  EXPECT_EQ(second.backgroundSprite, varied.spriteVariations[static_cast<size_t>(variation)]);
  EXPECT_EQ(second.isInverted, mirrored);
  EXPECT_EQ(second.GetState()->isInverted, mirrored);
}

TEST(RoomSlots, BlockingItemsCoverTheSlotsInFrontOfThem) {
  struct Case {
    int32_t i, n, m, first, last;
  };
  // Slot i of n covers the slots from first up to but not including last of the m behind it. Slot
  // 1 of 3 over 6 runs from 1*6/3 = 2 to 2*6/3 = 4, so it covers 2 and 3. With 4 behind 3,
  // whole-number division gives slot 2 the range 8/3 = 2 to 12/3 = 4. With 2 behind 3, slot 0
  // would end at 2/3 = 0, yet it still covers one slot.
  for (const Case c :
       {Case{1, 3, 6, 2, 4}, Case{0, 3, 4, 0, 1}, Case{2, 3, 4, 2, 4}, Case{0, 3, 2, 0, 1}, Case{1, 3, 2, 0, 1}}) {
    EXPECT_EQ(Room::CoveredSlots(c.i, c.n, c.m), std::make_pair(c.first, c.last))
        << "slot " << c.i << " of " << c.n << " over " << c.m;
  }
}

TEST_F(Rooms, LayerWhoseFixedItemsDoNotFitStaysEmpty) {
  test::AddItem(set, "crates", ItemHolderType::Floor, {test::Probability(RoomType::Corridor, 3, 3, 0)});
  test::AddItem(set, "banner", ItemHolderType::Wall, {test::Probability(RoomType::Corridor, 1, 1, 0)});
  // Three crates are required and two places exist, so the layer places none of them instead of
  // two.
  test::RoomTemplateOf(set, RoomType::Corridor).floorHolders.resize(2);
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  Room* room = level->GenerateRoom(RoomType::Corridor, {0, 0}, {.generateItems = true});
  ASSERT_EQ(room->Items().size(), 1u) << "the floor layer is skipped, the wall layer goes on";
  EXPECT_EQ(room->Items()[0].item->Template().name, "banner");
}

TEST_F(Rooms, BlockingFloorItemKeepsWallItemsOutOfTheSlotsBehindIt) {
  ItemTemplate& bed =
      test::AddItem(set, "bed", ItemHolderType::Floor, {test::Probability(RoomType::Bedroom, 1, 1, 0)});
  bed.isBlockingWall = true;
  test::AddItem(set, "painting", ItemHolderType::Wall, {test::Probability(RoomType::Bedroom, 5, 5, 0)});
  RoomTemplate& bedroom = test::RoomTemplateOf(set, RoomType::Bedroom);
  bedroom.floorHolders.resize(3);
  bedroom.wallHolders.resize(6);
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  // The bed may land in any of three places; each hides two wall slots and leaves four, so the
  // result must not depend on the seed.
  for (int32_t seed = 0; seed < 20; ++seed) {
    run.random.InitState(seed);
    Room* room = level->GenerateRoom(RoomType::Bedroom, {1, 1}, {.generateItems = true});
    // Five paintings need five free wall slots; a bed covers two of six, so the wall layer cannot fit.
    ASSERT_EQ(room->Items().size(), 1u) << "seed " << seed;
    EXPECT_EQ(room->Items()[0].item->Template().name, "bed");
    level->FlushDestroyed();
  }
}

TEST_F(Rooms, ContainerEmptyChanceDrawsOnlyWhenAboveZero) {
  ItemTemplate& chest = test::AddItem(set, "chest", ItemHolderType::Floor,
                                      {test::Probability(RoomType::Treasury, 1, 1, 0)}, ItemKind::Loot);
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);

  // The chest can still be changed after the content has moved, because the reference points to
  // the same template the rooms read.
  chest.zeroLootChance.defaultValue = 0.0f;
  run.random.InitState(11);
  auto before = run.random.GetState();
  Room* room = level->GenerateRoom(RoomType::Treasury, {0, 0}, {.generateItems = true});
  EXPECT_EQ(DrawsBetween(before, run.random.GetState()), 1) << "only the slot draw";
  EXPECT_FALSE(dynamic_cast<LootItem&>(*room->Items()[0].item).IsUsed());

  chest.zeroLootChance.defaultValue = 30.0f;
  int empty = 0;
  for (int32_t seed = 0; seed < 200; ++seed) {
    platform::Random expected(seed);
    // Skips the slot draw, which comes before the draw for emptiness.
    expected.Range(0, 3);
    // A chance of 30 means the top 30 of 100 values, 70 to 99, leave the chest empty.
    const bool shouldBeEmpty = expected.Range(0, 100) >= 70;
    run.random.InitState(seed);
    room = level->GenerateRoom(RoomType::Treasury, {0, 1}, {.generateItems = true});
    ASSERT_EQ(dynamic_cast<LootItem&>(*room->Items()[0].item).IsUsed(), shouldBeEmpty) << "seed " << seed;
    empty += shouldBeEmpty ? 1 : 0;
    level->FlushDestroyed();
  }
  // Both outcomes have to occur, or the comparison above would have proved only one of them.
  EXPECT_GT(empty, 0);
  EXPECT_LT(empty, 200);
}

TEST_F(Rooms, ActiveAndLightExtrasComeBeforeOtherOptionalItems) {
  test::AddItem(set, "rug", ItemHolderType::Floor, {test::Probability(RoomType::Corridor, 0, 1, 100)});
  test::AddItem(set, "barrel", ItemHolderType::Floor, {test::Probability(RoomType::Corridor, 0, 2, 100)},
                ItemKind::Food);
  // Both kinds are certain to be wanted, up to one rug and two barrels, but there are two places.
  // The barrels are served first and fill both, although the rug was added before them.
  test::RoomTemplateOf(set, RoomType::Corridor).floorHolders.resize(2);
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  Room* room = level->GenerateRoom(RoomType::Corridor, {0, 0}, {.generateItems = true});
  ASSERT_EQ(room->Items().size(), 2u);
  for (const auto& entry : room->Items()) EXPECT_EQ(entry.item->Template().name, "barrel");
}

TEST_F(Rooms, EnemyChanceAndCandidates) {
  test::RoomTemplateOf(set, RoomType::Prison).enemyProbability.defaultValue = 100.0f;
  // A weight of 0 keeps this enemy out of the draw, even though it is first in the list.
  test::AddEnemy(set, "absent", 0.0f);
  test::AddEnemy(set, "ghoul", 3.0f);
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  Room* prison = level->GenerateRoom(RoomType::Prison, {0, 0}, {.generateEnemy = true});
  ASSERT_TRUE(prison->HasEnemy());
  EXPECT_EQ(prison->RoomEnemy()->TemplateName(), "ghoul");
  Room* corridor = level->GenerateRoom(RoomType::Corridor, {1, 0}, {.generateEnemy = true});
  EXPECT_FALSE(corridor->HasCharacter()) << "a corridor's chance is 0 here";
  // A room of unknown type gets no enemy although one was asked for.
  Room* hidden = level->GenerateRoom(RoomType::Unknown, {2, 0}, {.generateEnemy = true});
  EXPECT_FALSE(hidden->HasCharacter());
}

TEST_F(Rooms, ConnectedRoomsOfAOneWayDrop) {
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  Room* upper = test::Put(*level, {0, 1});
  Room* lower = test::Put(*level, {0, 0});
  Room* side = test::Put(*level, {1, 1});
  level->GenerateConnection({0, 1}, {0, 0}, {});
  level->GenerateConnection({0, 1}, {1, 1}, {.isBilateral = true, .isLocked = true});
  // The passage leads down only, so the lower room does not count the upper one unless the first
  // flag also lets in passages that arrive one way.
  EXPECT_TRUE(lower->GetConnectedRooms(false, false, false).empty());
  EXPECT_EQ(lower->GetConnectedRooms(true, false, false), std::vector<Room*>{upper});
  EXPECT_EQ(upper->GetConnectedRooms(false, false, false), std::vector<Room*>{lower});
  // Locked passages are let in by the second flag here, but by the first flag after the room in
  // IsConnected below.
  EXPECT_EQ(upper->GetConnectedRooms(false, true, false), (std::vector<Room*>{lower, side}));
  EXPECT_TRUE(lower->HasHoleAbove());
  EXPECT_FALSE(side->IsConnected(upper, false, false, false)) << "locked";
  EXPECT_TRUE(side->IsConnected(upper, true, false, false));
}

TEST_F(Rooms, SnapshotAndRestoreKeepItemsSlotsAndCharacter) {
  test::AddItem(set, "lamp", ItemHolderType::Wall, {test::Probability(RoomType::Prison, 2, 2, 0)}).isLight = true;
  test::RoomTemplateOf(set, RoomType::Prison).enemyProbability.defaultValue = 100.0f;
  test::AddEnemy(set, "ghoul", 1.0f);
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  run.random.InitState(8);
  Room* original = level->GenerateRoom(RoomType::Prison, {2, 3}, {.generateEnemy = true, .generateItems = true});
  // Each of the two lamps adds one to the light level.
  EXPECT_EQ(original->lightLevel, 2);
  original->SetVisible(true);
  original->CreateSnapshot();
  const auto record = original->GetState();
  ASSERT_EQ(record->items.size(), 2u);
  ASSERT_NE(record->character, nullptr);

  auto other = test::EmptyLevel(run.Services(), description);
  // Neither items nor an enemy are generated, so everything checked below has to come from the
  // record, including the light level that follows from the lamps.
  Room* restored = other->GenerateRoom(RoomType::Prison, {2, 3}, {.generateBounds = true});
  restored->SetState(record);
  EXPECT_TRUE(restored->IsVisible());
  EXPECT_EQ(restored->lightLevel, 2);
  ASSERT_TRUE(restored->HasEnemy());
  EXPECT_EQ(restored->RoomEnemy()->TemplateName(), "ghoul");
  ASSERT_EQ(restored->Items().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(restored->Items()[i].layerIndex, original->Items()[i].layerIndex);
    EXPECT_EQ(restored->Items()[i].item->Template().name, "lamp");
  }
}

TEST_F(Rooms, RestoreSkipsItemsThatNameNoTemplateOrNoSlot) {
  CatalogScope scope(std::move(content));
  auto level = test::EmptyLevel(run.Services(), description);
  Room* room = test::Put(*level, {0, 0});
  auto record = std::make_shared<RoomData>();
  record->location = {0, 0};
  auto unknown = std::make_shared<ItemData>();
  unknown->templateName = "no such item";
  record->items.push_back(unknown);
  // An item whose template name is not in the catalog is left out, and the rest of the restore
  // goes on without an error.
  room->SetState(record);
  EXPECT_TRUE(room->Items().empty());
}

}  // namespace
}  // namespace cryptmoor
