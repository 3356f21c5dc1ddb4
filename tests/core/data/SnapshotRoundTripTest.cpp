// Records written to a file and read back are the same records, sharing included, and writing them again
// gives the very same bytes.
#include <gtest/gtest.h>

#include "core/data/EnemyData.h"
#include "core/data/PlayerInventoryData.h"
#include "core/data/SampleSnapshots.h"
#include "core/data/ShopInventoryData.h"
#include "core/data/ShopkeeperData.h"
#include "core/data/SnapshotGraph.h"
#include "platform/nrbf/GraphReader.h"

namespace cryptmoor {
namespace {

// Takes the record and its matching decode function, and returns the record read back so that
// callers can check single fields. On failure it returns null after noting the error; ASSERT
// cannot be used here because it needs a function returning void, so callers assert on the result
// themselves.
template <class R, class Decode>
std::shared_ptr<R> RoundTrip(const R& original, Decode decode) {
  const auto bytes = SnapshotGraph::Encode(original);
  std::string error;
  auto back = decode(bytes, error);
  EXPECT_TRUE(back) << error;
  if (!back) return nullptr;
  // Records point at each other, so equality is judged on the graphs built from both sides, which
  // also covers fields no test names.
  EXPECT_TRUE(SnapshotGraph::ToGraph(*back) == SnapshotGraph::ToGraph(original)) << "graphs differ";
  EXPECT_EQ(SnapshotGraph::Encode(*back), bytes) << "second write differs from the first";
  // Reads the bytes as a bare graph without turning them into records, so a mistake that encoder
  // and decoder share cannot hide a difference between writer and reader.
  const auto read = platform::nrbf::GraphReader::Read(bytes);
  EXPECT_TRUE(read && *read.graph == SnapshotGraph::ToGraph(original)) << "reader and writer disagree";
  return back;
}

TEST(SnapshotRoundTrip, FullRunComesBackEqualAndShared) {
  auto data = SampleSnapshots::Run(3);
  data->difficulty = Difficulty::Extreme;
  // The hero holds the inventory through its base type; the cast gives null for any other kind,
  // which the next line catches.
  auto inventory = std::dynamic_pointer_cast<PlayerInventoryData>(data->player->inventory);
  ASSERT_TRUE(inventory);
  // Records held in two places: a card both in a slot and in the card list, a status on two characters.
  inventory->cards.push_back(inventory->ring1);
  auto enemy = data->levelsData[0]->rooms[4]->character;
  // The status is meant to be shared with a monster, so this makes sure that the sample still has
  // one in room 4.
  ASSERT_TRUE(std::dynamic_pointer_cast<EnemyData>(enemy));
  enemy->statuses.push_back(data->player->statuses[0]);

  auto back = RoundTrip(*data, SnapshotGraph::DecodeGameData);
  ASSERT_TRUE(back);

  EXPECT_EQ(back->difficulty, Difficulty::Extreme);
  EXPECT_EQ(back->currentLevel, 3);
  EXPECT_EQ(back->seed, 123456789);
  ASSERT_EQ(back->levelsData.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back->levelsData[i]->number, i + 1);

  // Shared records are one record again.
  auto backInventory = std::dynamic_pointer_cast<PlayerInventoryData>(back->player->inventory);
  ASSERT_TRUE(backInventory);
  // Comparing shared pointers compares addresses: two separate cards with equal contents would
  // fail here, which is the point.
  EXPECT_EQ(backInventory->cards.back(), backInventory->ring1);
  EXPECT_EQ(back->levelsData[0]->rooms[4]->character->statuses.back(), back->player->statuses[0]);
  // The counterpart to the sharing checks: different cards must not be merged into one.
  EXPECT_NE(backInventory->ring1, backInventory->ring2);

  // The hero: statuses, skills with their cooldowns, all six slots.
  const auto& player = *back->player;
  EXPECT_EQ(player.templateName, "Warrior");
  EXPECT_EQ(player.previousRoomLocation, Cell(1, 1));
  EXPECT_EQ(player.roomOrientation, Direction::Left);
  ASSERT_EQ(player.statuses.size(), 2u);
  EXPECT_EQ(player.statuses[1]->id, "bleeding");
  EXPECT_EQ(player.statuses[1]->currentDuration, 2);
  ASSERT_EQ(player.learnedSkills.size(), 3u);
  EXPECT_EQ(player.learnedSkills[1]->type, SkillType::Punch);
  EXPECT_EQ(player.learnedSkills[1]->level, 2);
  EXPECT_EQ(player.learnedSkillsCooldown, (std::vector<int32_t>{0, 3, 0}));
  EXPECT_FLOAT_EQ(player.hunger, 71.25f);
  EXPECT_EQ(backInventory->weapon->id, "trainingsword");
  EXPECT_FLOAT_EQ(backInventory->weapon->durability, 0.75f);
  EXPECT_EQ(backInventory->armor->id, "leatherarmor");
  EXPECT_EQ(backInventory->ring2->id, "luckring");
  EXPECT_EQ(backInventory->backpack->id, "smallbackpack");
  EXPECT_EQ(backInventory->utility->id, "pickaxe");
  EXPECT_EQ(backInventory->money, 280);

  // A shop with its price table, as the right kinds of record.
  auto keeper = std::dynamic_pointer_cast<ShopkeeperData>(back->levelsData[2]->rooms[9]->character);
  // The room holds its character by a base type, so the cast succeeds only if the reader built the
  // derived record again.
  ASSERT_TRUE(keeper);
  ASSERT_TRUE(keeper->inventory && keeper->inventory->shopTable);
  EXPECT_EQ(keeper->inventory->levelNum, 3);
  ASSERT_EQ(keeper->inventory->shopTable->items.size(), 5u);
  EXPECT_EQ(keeper->inventory->shopTable->items[2]->id, "ironsword");
  // The item at index 2 gets 0.8 + 0.07 * 2 = 0.94. The comparison tolerates the last-digit
  // rounding of floats.
  EXPECT_FLOAT_EQ(keeper->inventory->shopTable->items[2]->shopSellModifier, 0.8f + 0.07f * 2);
  EXPECT_EQ(back->levelsData[2]->rooms[9]->type, RoomType::Shop);

  // Two consoles of 3 lines and 2 empty cells.
  ASSERT_EQ(back->uiData->consoleMessages.size(), 2u);
  for (const auto& row : back->uiData->consoleMessages) {
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0]->message, "CONSOLE_MESSAGE_FLOOR_UP");
    // A line without arguments comes back with no list at all, which is not the same as an empty
    // list.
    EXPECT_FALSE(row[0]->args.has_value());
    EXPECT_EQ(row[2]->args, (std::vector<std::string>{"Skeleton", "4"}));
    EXPECT_EQ(row[2]->type, ConsoleMessageType::Negative);
    // Empty cells keep their place as null pointers, so the row is still 5 long and the lines do
    // not move.
    EXPECT_EQ(row[3], nullptr);
    EXPECT_EQ(row[4], nullptr);
  }

  // The statistics' dictionaries, lists and fixed arrays.
  const auto& stats = *back->eventsTracker->eventsData;
  EXPECT_EQ(*stats.goldSpentInShopPerItemType.Find("Equipment"), 150);
  EXPECT_EQ(stats.turnsWithSpecificWeapon.begin()->first, "trainingsword");
  EXPECT_FLOAT_EQ(*stats.expectedRolledRoomsNumber.Find(RoomType::Corridor), 2.35f);
  EXPECT_EQ(stats.heroValuePerLevel, (std::vector<int32_t>{100, 240, 415}));
  EXPECT_EQ(stats.hitsDamage, (std::array<int32_t, 3>{40, 95, 7}));
  ASSERT_EQ(stats.selectedRoomsProbability.size(), 3u);
  EXPECT_EQ(stats.selectedRoomsProbability[1]->roomType, RoomType::Treasury);
  EXPECT_FLOAT_EQ(stats.selectedRoomsProbability[1]->probability, 30.5f);
}

TEST(SnapshotRoundTrip, RecordsKeepTheirDateAndDummyHero) {
  auto records = SampleSnapshots::Records(Difficulty::Casual, 3);
  auto back = RoundTrip(*records, SnapshotGraph::DecodeRecordsData);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->difficulty, Difficulty::Casual);
  ASSERT_EQ(back->data.size(), 3u);
  // Compared with the record that was saved rather than with a fixed date, so the sample's dates
  // can change freely.
  EXPECT_EQ(back->data[1]->date, records->data[1]->date);
  EXPECT_EQ(back->data[1]->date.kind, platform::nrbf::DateTimeKind::Utc);
  EXPECT_TRUE(back->data[1]->isDailyChallenge);
  EXPECT_EQ(back->data[2]->eventsDataName, "12.dat");
  EXPECT_TRUE(back->data[0]->playerData->isDummy);
}

TEST(SnapshotRoundTrip, SparseRecordsSurvive) {
  // Nones, empty lists and empty maps everywhere a Part allows them.
  struct Case {
    const char* name;
    std::shared_ptr<GameData> data;
  };
  // Left as the default constructor makes it, so whatever a new GameData leaves unset has to
  // survive writing and reading.
  auto bare = std::make_shared<GameData>();
  auto emptyParts = GameData::Create(Difficulty::Casual, std::make_shared<PlayerData>(), HeroType::Goth, -5, true);
  emptyParts->uiData = std::make_shared<UIData>();
  emptyParts->levelsData.push_back(std::make_shared<LevelData>());
  // A null level after a real one: the list must keep the slot and not drop it.
  emptyParts->levelsData.push_back(nullptr);
  auto noneCell = SampleSnapshots::Run(1);
  // Starts from a full run and empties single parts, so missing values sit next to filled ones.
  noneCell->levelsData[0]->exitCell = Cell::None;
  noneCell->player->inventory = std::make_shared<PlayerInventoryData>();
  noneCell->player->learnedSkills.clear();
  // Emptied along with the skills so that no cooldowns are left over for skills the hero no longer
  // has.
  noneCell->player->learnedSkillsCooldown.clear();
  for (const Case& c : {Case{"bare", bare}, Case{"empty parts", emptyParts}, Case{"none cell", noneCell}}) {
    SCOPED_TRACE(c.name);
    auto back = RoundTrip(*c.data, SnapshotGraph::DecodeGameData);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->levelsData.size(), c.data->levelsData.size());
  }
  // Done once more outside the loop because the loop only compares sizes, while these checks
  // concern this one case.
  auto back = RoundTrip(*emptyParts, SnapshotGraph::DecodeGameData);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->eventsTracker->eventsData->isDailyChallenge);
  EXPECT_EQ(back->eventsTracker->eventsData->heroType, HeroType::Goth);
  // The null stayed at index 1 and did not become an empty level.
  EXPECT_EQ(back->levelsData[1], nullptr);
}

TEST(SnapshotRoundTrip, StatisticsOnTheirOwn) {
  auto stats = SampleSnapshots::Statistics();
  auto back = RoundTrip(*stats, SnapshotGraph::DecodeEventsData);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->turnsMade, 212);
  EXPECT_EQ(back->roomsRolledNumber.size(), 2u);
}

TEST(SnapshotRoundTrip, LevelDiscoveredSize) {
  LevelData level;
  // A level with no rooms gives zero; dividing by the room count unguarded would give NaN, which
  // equals nothing.
  EXPECT_EQ(level.GetLevelDiscoveredSize(), 0.0f);
  for (int i = 0; i < 20; ++i) {
    auto room = std::make_shared<RoomData>();
    // Rooms 0 to 4 are visible, but room 0 is of unknown type, so 4 of 20 count and the result is
    // 0.2. Counting the unknown room would give 0.25.
    room->isVisible = i < 5;
    room->type = i == 0 ? RoomType::Unknown : RoomType::Corridor;  // visible but unknown does not count
    level.rooms.push_back(room);
  }
  EXPECT_FLOAT_EQ(level.GetLevelDiscoveredSize(), 0.2f);
}

}  // namespace
}  // namespace cryptmoor
