/*
 * Covers the bookkeeping of a run and what outlives it. The tracker turns game events into
 * counters, achievements and a score, and at game over it writes the statistics to a file; the
 * records book keeps a sorted list per difficulty whose entries name such files. List and files
 * therefore have to be kept in step, which the tests for dropped records and for the start-up
 * clean-up check. Files go to a temporary folder made anew for each test, while preferences stay
 * in memory.
 */
#include "online/EventsTracker.h"
#include "online/RecordsBook.h"

#include "core/data/SaveLoad.h"
#include "platform/Paths.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cryptmoor {
namespace {

namespace fs = std::filesystem;

// A hero made of plain fields. The tracker asks for the values through the interface when an event
// arrives, so a field changed between two events counts from the next one on.
struct FakePlayer : ITrackedPlayer {
  bool tired = false;
  bool starving = false;
  std::string weapon;
  std::string armor;
  int32_t money = 0;
  int32_t equipment = 0;
  int32_t inventory = 0;

  bool IsTired() const override { return tired; }
  bool IsStarving() const override { return starving; }
  std::string WeaponId() const override { return weapon; }
  std::string ArmorId() const override { return armor; }
  int32_t Money() const override { return money; }
  int32_t EquipmentValue() const override { return equipment; }
  int32_t InventoryValue() const override { return inventory; }
  // Each call makes a new object, so whoever receives it can change it without touching the
  // player. isDummy is not set here, yet the game-over test expects it to be true in the entry.
  std::shared_ptr<PlayerData> CreateSnapshot() const override {
    auto data = std::make_shared<PlayerData>();
    data->templateName = "Monk";
    return data;
  }
};

class OnlineTest : public testing::Test {
 protected:
  // The process id and the test name keep the folders of tests running side by side apart, and
  // remove_all clears what an earlier process with the same id may have left. The override has to
  // be set before any save path is used, or the test would write into the user's own data folder.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cryptmoor-online-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::SetDataDirOverride(dir);
  }
  // The override goes first, so that no path still points into the folder when it is deleted.
  void TearDown() override {
    platform::SetDataDirOverride({});
    fs::remove_all(dir);
  }

  fs::path dir;
  platform::Preferences preferences;  // memory only
  // Built from preferences, so it has to stay declared below it.
  Achievements achievements{preferences};
  FakePlayer player;
};

// Rooms fall into three groups by index: visible with a known type, visible with the type left at
// its default, and known but not visible. Floor(20, 4, 6) gives rooms 0 to 3, 4 to 9 and 10 to 19,
// and just the first four meet both conditions of being revealed.
std::shared_ptr<LevelData> Floor(int rooms, int revealed, int visibleButUnknown = 0) {
  auto level = std::make_shared<LevelData>();
  for (int i = 0; i < rooms; ++i) {
    auto room = std::make_shared<RoomData>();
    if (i < revealed) {
      room->isVisible = true;
      room->type = RoomType::Corridor;
    } else if (i < revealed + visibleButUnknown) {
      room->isVisible = true;
    } else {
      room->type = RoomType::Bedroom;  // known type but not seen yet
    }
    level->rooms.push_back(room);
  }
  return level;
}

TEST_F(OnlineTest, ScoreCountsFloorsLeftAndTheDiscoveredShareOfTheLast) {
  struct Case {
    const char* name;
    int floors;
    int revealedOnLast;
    int unknownVisibleOnLast;
    int maxFloor;
    int32_t expected;
  };
  // Three floors with 4 of 20 rooms seen on the last come to 21, and even ten floors with the last
  // one fully seen stop at 99. Discovery alone does not reach 100, the score that the game-over
  // test pairs with a victory.
  const Case cases[] = {
      {"three floors, 4 of 20 revealed, 10 floors", 3, 4, 0, 10, 21},
      {"visible rooms of unknown type do not count", 3, 4, 6, 10, 21},
      {"a fresh run", 1, 0, 0, 10, 0},
      {"last floor fully revealed", 10, 20, 0, 10, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameData snapshot;
    for (int i = 0; i < c.floors; ++i) snapshot.levelsData.push_back(Floor(20, 20));
    // Earlier floors stay fully revealed and just the last is replaced, so the cases differ in the
    // floor count and in what is known of the last floor.
    snapshot.levelsData.back() = Floor(20, c.revealedOnLast, c.unknownVisibleOnLast);
    EXPECT_EQ(EventsTracker::GetScore(snapshot, c.maxFloor), c.expected);
  }
  // Without floors there is no last one to look at; the score has to be 0 instead of reading from
  // an empty list.
  EXPECT_EQ(EventsTracker::GetScore(GameData{}, 10), 0);
}

TEST_F(OnlineTest, ReachingFloorsAddsPerFloorValuesOnlyForNewHighestFloors) {
  EventsTracker tracker(HeroType::Monk, Difficulty::Regular, false, 7, &achievements);
  // A reference to the tracker's own counters: the checks further down see what later events
  // changed.
  auto& data = tracker.Data();
  player.money = 10;
  tracker.OnReachedFloor(1, player);
  tracker.OnGetGoldFromChest(5);
  tracker.OnPickUpItems({3, 4}, 1);
  player.money = 15;
  player.equipment = 20;
  tracker.OnReachedFloor(2, player);
  tracker.OnGetGoldFromEnemy(8);
  tracker.OnReachedFloor(3, player);
  // An entry is added on arrival at a new floor. The hero's value is 10, then 15 + 20 = 35, and
  // the same again on floor 3. The gathered value is what was picked up since the previous entry:
  // 0, then 5 + 3 + 4 = 12, then 8.
  ASSERT_EQ(data.heroValuePerLevel, (std::vector<int32_t>{10, 35, 35}));
  ASSERT_EQ(data.valueGatheredPerLevel, (std::vector<int32_t>{0, 12, 8}));

  // Going back from 3 to 2 counts as one descent and sets the flag. Returning to 3 clears the
  // flag, but 3 had been reached before, so neither trip adds an entry.
  tracker.OnReachedFloor(2, player);
  EXPECT_EQ(data.timesDescended, 1);
  EXPECT_TRUE(data.isDescended);
  EXPECT_EQ(data.currentLevelNum, 2);
  tracker.OnReachedFloor(3, player);
  EXPECT_FALSE(data.isDescended);
  EXPECT_EQ(data.heroValuePerLevel.size(), 3u);
  EXPECT_EQ(data.valueGatheredPerLevel.size(), 3u);

  // This coin is booked when floor 4 becomes the new highest. The total is 0 + 12 + 8 + 1 = 21, so
  // going back and forth lost nothing and counted nothing twice.
  tracker.OnGetGoldFromChest(1);
  tracker.OnReachedFloor(4, player);
  EXPECT_EQ(data.heroValuePerLevel.size(), 4u);
  EXPECT_EQ(data.valueGatheredPerLevel.back(), 1);
  EXPECT_EQ(data.maxFloorReached, 4);
  EXPECT_EQ(data.timesDescended, 1);
  EXPECT_EQ(tracker.TotalPickedValue(), 21);
}

TEST_F(OnlineTest, AchievementsUnlockOnlyWhenEarned) {
  struct Case {
    const char* name;
    // A short script of events, played on a tracker that no other case has touched.
    std::function<void(EventsTracker&, FakePlayer&)> play;
    std::string achievement;
    bool unlocked;
  };
  // The locked cases are near misses, each lacking one condition: safeplace needs sleep on a lower
  // floor than the highest reached, activist three skills within one battle, peace a switch before
  // the retreat, and thatwassmart a ladder into the right kind of room.
  const std::vector<Case> cases = {
      {"sleeping after going back",
       [](EventsTracker& t, FakePlayer& p) {
         // After floors 1, 2, 1 the highest stays at 2 while the hero sleeps on 1.
         t.OnReachedFloor(1, p);
         t.OnReachedFloor(2, p);
         t.OnReachedFloor(1, p);
         t.OnHadSleep();
       },
       "safeplace", true},
      {"sleeping on the highest floor",
       [](EventsTracker& t, FakePlayer& p) {
         t.OnReachedFloor(1, p);
         t.OnReachedFloor(2, p);
         t.OnHadSleep();
       },
       "safeplace", false},
      {"three active skills in one battle",
       [](EventsTracker& t, FakePlayer&) {
         t.OnEnterBattle();
         t.OnUseActiveSkill();
         t.OnUseActiveSkill();
         t.OnUseActiveSkill();
       },
       "activist", true},
      {"two active skills",
       [](EventsTracker& t, FakePlayer&) {
         t.OnEnterBattle();
         t.OnUseActiveSkill();
         t.OnUseActiveSkill();
       },
       "activist", false},
      {"skills split over two battles",
       [](EventsTracker& t, FakePlayer&) {
         // Three uses in all, as in the unlocking case, but split 2 + 1: the count has to start
         // over with the new battle.
         t.OnEnterBattle();
         t.OnUseActiveSkill();
         t.OnUseActiveSkill();
         t.OnExitBattle();
         t.OnEnterBattle();
         t.OnUseActiveSkill();
       },
       "activist", false},
      {"skills outside battle",
       [](EventsTracker& t, FakePlayer&) {
         // Four uses would be more than enough, so the missing OnEnterBattle is what keeps the
         // achievement locked.
         for (int i = 0; i < 4; ++i) t.OnUseActiveSkill();
       },
       "activist", false},
      {"retreat after a switch",
       [](EventsTracker& t, FakePlayer&) {
         t.OnEnterBattle();
         t.OnSuccessfulSwitch();
         t.OnRetreatFromBattle();
       },
       "peace", true},
      {"retreat without a switch",
       [](EventsTracker& t, FakePlayer&) {
         t.OnEnterBattle();
         t.OnRetreatFromBattle();
       },
       "peace", false},
      {"ladder into a treasury", [](EventsTracker& t, FakePlayer&) { t.OnPutLadder(RoomType::Treasury); },
       "thatwassmart", true},
      {"ladder into a corridor", [](EventsTracker& t, FakePlayer&) { t.OnPutLadder(RoomType::Corridor); },
       "thatwassmart", false},
      {"a torch lights a room", [](EventsTracker& t, FakePlayer&) { t.OnLitRoom(); }, "letshine", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Unlocks are stored in the preferences. With one store for all cases, activist would stay
    // unlocked from the case that earns it and the later cases expecting it locked would fail.
    platform::Preferences prefs;
    Achievements a(prefs);
    EventsTracker tracker(HeroType::Monk, Difficulty::Regular, false, 1, &a);
    c.play(tracker, player);
    EXPECT_EQ(a.IsUnlocked(c.achievement), c.unlocked);
    // The unlock has to reach the preferences too, under a key made of ACHIEVEMENT and the id in
    // upper case.
    EXPECT_EQ(prefs.HasKey(Achievements::PreferenceKey(c.achievement)), c.unlocked);
  }
  EXPECT_EQ(Achievements::PreferenceKey("thatwassmart"), "ACHIEVEMENTTHATWASSMART");
}

TEST_F(OnlineTest, TheHighlightShowsOnlyOnTheFirstUnlock) {
  std::vector<std::string> shown;
  achievements.onFirstUnlock = [&](const std::string& id) { shown.push_back(id); };
  EventsTracker tracker(HeroType::Monk, Difficulty::Regular, false, 1, &achievements);
  tracker.OnLitRoom();
  // The second lit room finds letshine already unlocked, so the callback is not called again and
  // the list keeps one id.
  tracker.OnLitRoom();
  EXPECT_EQ(shown, std::vector<std::string>{"letshine"});
}

TEST_F(OnlineTest, TurnsAttacksShopsAndRollsAreCounted) {
  EventsTracker tracker(HeroType::Monk, Difficulty::Regular, false, 1, &achievements);
  auto& data = tracker.Data();
  EXPECT_EQ(data.turnsMade, 1);
  player.weapon = "trainingsword";
  tracker.OnTurnMade(player);
  player.tired = true;
  player.armor = "leather";
  tracker.OnTurnMade(player);
  player.starving = true;
  tracker.OnTurnMade(player);
  // The count starts at 1, so three calls end at 4. The player is tired from the second call on,
  // which gives 2, and starving in the third, which gives 1; the sword was held for all three and
  // the leather worn for two.
  EXPECT_EQ(data.turnsMade, 4);
  EXPECT_EQ(data.turnsMadeTired, 2);
  EXPECT_EQ(data.turnsMadeStarving, 1);
  EXPECT_EQ(*data.turnsWithSpecificWeapon.Find("trainingsword"), 3);
  EXPECT_EQ(*data.turnsWithSpecificArmor.Find("leather"), 2);

  tracker.OnAttack(TargetType::Head, true, 7);
  tracker.OnAttack(TargetType::Head, false, 9);
  tracker.OnAttack(TargetType::Legs, true, 3);
  // Head is slot 0 and Legs slot 2. The missed blow counts as an attack, but its 9 damage is left
  // out: two attacks on the head, one hit, 7 damage.
  EXPECT_EQ(data.totalAttacks, (std::array<int32_t, 3>{2, 0, 1}));
  EXPECT_EQ(data.succesfullHits, (std::array<int32_t, 3>{1, 0, 1}));
  EXPECT_EQ(data.hitsDamage, (std::array<int32_t, 3>{7, 0, 3}));

  tracker.OnBoughtCardInShop(CardType::Equipment, 30);
  tracker.OnBoughtCardInShop(CardType::Room, 12);
  tracker.OnBoughtCardInShop(CardType::Equipment, 5);
  // Spending is summed under the name of the card type: 30 + 5 = 35 for equipment, and with the 12
  // for a room card 47 in all.
  EXPECT_EQ(*data.goldSpentInShopPerItemType.Find("Equipment"), 35);
  EXPECT_EQ(tracker.GoldSpentInShop(), 47);

  tracker.OnRoulettePickedRoom(RoomType::Treasury, {{RoomType::Corridor, 40}, {RoomType::Treasury, 60}});
  tracker.OnRouletteRolledRoom(RoomType::Treasury);
  tracker.OnRouletteRolledRoom(RoomType::Corridor);
  tracker.OnRevealRoomWithCard(RoomType::Library);
  // Both rolls were made with the treasury picked, hence 2 here, but just the first one landed on
  // it. The chances are percentages summed over the rolls: 2 x 0.6 = 1.2 treasuries and 2 x 0.4 =
  // 0.8 corridors.
  EXPECT_FLOAT_EQ(*data.roomsPickNumber.Find(RoomType::Treasury), 2.0f);
  EXPECT_EQ(data.rolledDesiredRoomNum, 1);
  EXPECT_FLOAT_EQ(*data.expectedRolledRoomsNumber.Find(RoomType::Treasury), 1.2f);
  EXPECT_FLOAT_EQ(*data.expectedRolledRoomsNumber.Find(RoomType::Corridor), 0.8f);
  EXPECT_EQ(tracker.RolledRoomsNumber(), 2);
  // Two rolled rooms and one revealed with a card.
  EXPECT_EQ(tracker.RevealedRoomsNumber(), 3);

  tracker.OnEnterBattle();
  tracker.OnSuccessfulSwitch();
  tracker.OnUseActiveSkill();
  tracker.OnExitBattle();
  // Leaving a battle clears what belongs to it. A switch that stayed set could let a retreat from
  // the next battle earn peace without a switch of its own.
  EXPECT_FALSE(data.isInBattle || data.usedSwitch || data.usedRetreat);
  EXPECT_EQ(data.skillsUsedInBattle, 0);
}

TEST_F(OnlineTest, GameOverWritesTheStatisticsAndUnlocksTheDifficultysVictory) {
  struct Case {
    Difficulty difficulty;
    int32_t score;
    const char* unlocked;  // empty: none
  };
  // A score of 100 is a victory and the difficulty decides which one is unlocked; with 42 none of
  // the three is.
  const Case cases[] = {{Difficulty::Casual, 100, "victory1"},
                        {Difficulty::Regular, 100, "victory2"},
                        {Difficulty::Extreme, 100, "victory3"},
                        {Difficulty::Regular, 42, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    platform::Preferences prefs;
    Achievements a(prefs);
    EventsTracker tracker(HeroType::Goth, c.difficulty, true, 99, &a);
    player.money = 50;
    tracker.OnReachedFloor(1, player);
    // Gathered after the last floor entry was made, so no arrival books it. OnGameOver has to add
    // it itself, which gives the stored list {0, 9}.
    tracker.OnGetGoldFromChest(9);
    auto entry = tracker.OnGameOver(c.score, player);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->score, c.score);
    EXPECT_EQ(entry->difficulty, c.difficulty);
    EXPECT_EQ(entry->character, HeroType::Goth);
    EXPECT_TRUE(entry->isDailyChallenge);
    ASSERT_NE(entry->playerData, nullptr);
    EXPECT_TRUE(entry->playerData->isDummy);
    EXPECT_EQ(entry->date.kind, platform::nrbf::DateTimeKind::Utc);
    ASSERT_FALSE(entry->eventsDataName.empty());
    auto stored = entry->Data();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->finalScore, c.score);
    EXPECT_EQ(stored->valueGatheredPerLevel, (std::vector<int32_t>{0, 9}));
    EXPECT_EQ(tracker.FinalHeroValue(), 50);
    // All three ids are looked at, so unlocking the victory of another difficulty as well would
    // fail too.
    for (const char* id : {"victory1", "victory2", "victory3"}) {
      EXPECT_EQ(a.IsUnlocked(id), std::string(id) == c.unlocked) << id;
    }
  }
}

// Makes a finished entry without playing a run. Save writes a real statistics file into the
// records folder and returns its name, so a call leaves a file that lasts until the entry is
// dropped from a list or the folder is removed.
std::shared_ptr<EventsDataContainer> Entry(int32_t score, int64_t ticks) {
  auto entry = std::make_shared<EventsDataContainer>();
  entry->score = score;
  entry->date.ticks = ticks;
  entry->date.kind = platform::nrbf::DateTimeKind::Utc;
  auto stats = EventsData::Create(HeroType::Monk, Difficulty::Regular, false, score);
  entry->eventsDataName = SaveLoad::Save(*stats);
  entry->playerData = std::make_shared<PlayerData>();
  return entry;
}

TEST_F(OnlineTest, RecordsKeepTheBestFiveAndDeleteTheStatisticsOfDroppedOnes) {
  RecordsBook book;
  EXPECT_TRUE(book.Records(Difficulty::Regular).data.empty());
  // Saved out of order, these five fill the list; 20 is the lowest and the next to go.
  for (int32_t score : {50, 80, 20, 60, 90}) {
    ASSERT_TRUE(book.SaveRecord(Entry(score, 1000 + score), Difficulty::Regular));
  }
  auto low = Entry(10, 5000);
  const std::string lowFile = low->eventsDataName;
  ASSERT_TRUE(fs::exists(SaveLoad::RecordsFolder() / lowFile));
  // With 10 the entry ranks sixth and is dropped at once. SaveRecord still returns true, and the
  // statistics file goes with the entry, as nothing would name it any more.
  ASSERT_TRUE(book.SaveRecord(low, Difficulty::Regular));
  EXPECT_FALSE(fs::exists(SaveLoad::RecordsFolder() / lowFile));

  // 70 ranks third and pushes out 20, leaving 90, 80, 70, 60, 50.
  auto high = Entry(70, 6000);
  ASSERT_TRUE(book.SaveRecord(high, Difficulty::Regular));
  std::vector<int32_t> scores;
  for (const auto& e : book.Records(Difficulty::Regular).data) scores.push_back(e->score);
  EXPECT_EQ(scores, (std::vector<int32_t>{90, 80, 70, 60, 50}));

  // A second book reads the same list back from the file.
  RecordsBook reread;
  const auto& loaded = reread.Records(Difficulty::Regular).data;
  ASSERT_EQ(loaded.size(), 5u);
  EXPECT_EQ(loaded[2]->score, 70);
  EXPECT_EQ(loaded[2]->eventsDataName, high->eventsDataName);
  ASSERT_NE(loaded[2]->Data(), nullptr);
  EXPECT_TRUE(reread.Records(Difficulty::Casual).data.empty());
}

TEST_F(OnlineTest, EqualScoresListTheMoreRecentFirst) {
  RecordsData records;
  RecordsBook::Add(records, Entry(40, 100));
  RecordsBook::Add(records, Entry(40, 300));
  RecordsBook::Add(records, Entry(40, 200));
  RecordsBook::Add(records, Entry(55, 50));
  // Score decides first and the later date second: 55 leads in spite of the oldest date, then come
  // 300, 200 and 100. They were added as 100, 300, 200, so neither adding at the end nor at the
  // front would give this order.
  ASSERT_EQ(records.data.size(), 4u);
  EXPECT_EQ(records.data[0]->score, 55);
  EXPECT_EQ(records.data[1]->date.ticks, 300);
  EXPECT_EQ(records.data[2]->date.ticks, 200);
  EXPECT_EQ(records.data[3]->date.ticks, 100);

  // The entry is named by its pointer, since a score of 40 would fit three of them. The one dated
  // 200 then moves up to index 1.
  RecordsBook::RemoveData(records, records.data[1].get());
  EXPECT_EQ(records.data.size(), 3u);
  EXPECT_EQ(records.data[1]->date.ticks, 200);
}

TEST_F(OnlineTest, AnUnreadableRecordsFileStartsAnEmptyList) {
  // An ofstream does not create folders. Without this line the write would fail silently and the
  // test would meet a missing file instead of a damaged one.
  fs::create_directories(SaveLoad::RecordsFolder());
  std::ofstream(SaveLoad::RecordsFile(Difficulty::Extreme), std::ios::binary) << "not a records file";
  RecordsBook book;
  EXPECT_TRUE(book.Records(Difficulty::Extreme).data.empty());
  // The empty list that takes the place of the damaged one still has to carry its difficulty.
  EXPECT_EQ(book.Records(Difficulty::Extreme).difficulty, Difficulty::Extreme);
  ASSERT_TRUE(book.SaveRecord(Entry(33, 1), Difficulty::Extreme));
  // Reading the entry back through a second book shows that the save replaced the damaged file.
  RecordsBook reread;
  EXPECT_EQ(reread.Records(Difficulty::Extreme).data.size(), 1u);
}

// What runs killed in the middle of a write leave behind is removed at start-up, and nothing else.
TEST_F(OnlineTest, StartUpRemovesCrashLeftoversAndNothingElse) {
  RecordsBook book;
  auto entry = Entry(50, 1000);
  ASSERT_TRUE(book.SaveRecord(entry, Difficulty::Regular));
  const fs::path records = SaveLoad::RecordsFolder();
  // Statistics without an entry, as a run leaves them when it ends after writing them but before
  // the list is saved.
  const std::string orphan = SaveLoad::Save(*EventsData::Create(HeroType::Monk, Difficulty::Regular, false, 9));
  auto touch = [](const fs::path& path) { std::ofstream(path, std::ios::binary) << "partial"; };
  const std::vector<fs::path> leftovers = {dir / "game.dat.tmp-AbC123", records / "Regular_records.dat.tmp-x1Y2z3",
                                           records / "4217.dat.tmp-QWERTY"};
  // Each is close to a leftover: a foreign file name with a temporary ending, an ending of five
  // characters where the leftovers have six, a .dat file in the records folder that no entry
  // names, and a .bak copy.
  const std::vector<fs::path> notOurs = {dir / "notes.txt.tmp-abcdef", dir / "game.dat.tmp-short",
                                         records / "my-backup.dat", dir / "game.dat.bak"};
  for (const auto& path : leftovers) touch(path);
  for (const auto& path : notOurs) touch(path);
  // Everything is a few minutes old, except one write that may be another running game's.
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  // Has to follow the writes above, because writing renews a file's time. The daily.dat file is
  // written after this loop, so its name looks like a leftover and just its age keeps it.
  for (const auto& item : fs::recursive_directory_iterator(dir)) fs::last_write_time(item.path(), old);
  touch(dir / "daily.dat.tmp-Young1");

  // The three temporary files and the orphaned statistics.
  EXPECT_EQ(RecordsBook::RemoveLeftovers(), 4);
  for (const auto& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_FALSE(fs::exists(records / orphan)) << "no hall-of-fame entry names it";
  for (const auto& path : notOurs) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::exists(dir / "daily.dat.tmp-Young1"));
  EXPECT_TRUE(fs::exists(records / entry->eventsDataName));
  EXPECT_TRUE(fs::exists(SaveLoad::RecordsFile(Difficulty::Regular)));

  // While a records file cannot be read, its entries might name any statistics file: all stay.
  std::ofstream(SaveLoad::RecordsFile(Difficulty::Casual), std::ios::binary) << "damaged";
  const std::string unnamed = SaveLoad::Save(*EventsData::Create(HeroType::Monk, Difficulty::Casual, false, 3));
  // Made as old as the orphan removed above, so it is the damaged Casual list, not the file's age,
  // that keeps it.
  fs::last_write_time(records / unnamed, old);
  EXPECT_EQ(RecordsBook::RemoveLeftovers(), 0);
  EXPECT_TRUE(fs::exists(records / unnamed));
}

}  // namespace
}  // namespace cryptmoor
