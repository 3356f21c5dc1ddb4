// The storage contract, run against both implementations.
#include <sqlite3.h>

#include "Harness.h"
#include "server/StorageError.h"

namespace cryptmoor::server::test {
namespace {

// Runs one set of tests for accounts, sessions, daily seeds and leaderboards against SQLite and
// PostgreSQL through the common Storage interface, so both have to behave alike. SetUp opens the
// kind of store named by the test parameter, and each test writes through the interface and reads
// back. The last two tests handle SQLite files directly: raw SQL gives a file a schema version
// that is too new or too old, and opening it must then refuse or upgrade.
class StorageTest : public testing::TestWithParam<StorageKind> {
 protected:
  void SetUp() override {
    // Has to come before Open, which needs a PostgreSQL server for that kind. A skip raised in
    // SetUp also keeps the test body from running with a null storage.
    SKIP_WITHOUT_POSTGRES(GetParam());
    storage = maker.Open(GetParam());
  }
  // One name serves as user name, key and display name, so two accounts made here need different
  // names as well as different ids.
  Account MakeAccount(const std::string& id, const std::string& name) {
    Account account{id, name, name, name, "hash-of-" + name};
    EXPECT_TRUE(storage->CreateAccount(account, NOON));
    return account;
  }

  // Declared before storage so that it outlives it. Reopening has to go through this same maker to
  // reach the same data.
  StoreMaker maker;
  std::unique_ptr<Storage> storage;
};

TEST_P(StorageTest, AccountsKeepTheirFieldsAndNamesAreUnique) {
  // Quotes and SQL in the values come back unchanged only if they are passed as data and never
  // become part of a statement.
  Account sneaky{"ID1", "x'); DROP TABLE accounts;--", "x'); drop table accounts;--", "Robert\"; --", "h1"};
  ASSERT_TRUE(storage->CreateAccount(sneaky, NOON));
  auto found = storage->FindAccountByUsernameKey(sneaky.usernameKey);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->playFabId, "ID1");
  EXPECT_EQ(found->username, sneaky.username);
  EXPECT_EQ(found->displayName, sneaky.displayName);
  EXPECT_EQ(found->passwordHash, "h1");

  Account sameName{"ID2", "other spelling", sneaky.usernameKey, "x", "h2"};
  EXPECT_FALSE(storage->CreateAccount(sameName, NOON)) << "a taken name key must be refused";
  // Only the id clashes here. The lookup of "fresh" afterwards shows that the refused account left
  // no row behind.
  Account sameId{"ID1", "fresh", "fresh", "x", "h3"};
  EXPECT_FALSE(storage->CreateAccount(sameId, NOON)) << "a taken id must be refused";
  EXPECT_FALSE(storage->FindAccountByUsernameKey("fresh"));

  storage->SetDisplayName("ID1", "Renamed");
  EXPECT_EQ(storage->FindAccountById("ID1")->displayName, "Renamed");
  // Pasted into a query, this text would make the condition true for every row and find ID1.
  EXPECT_FALSE(storage->FindAccountById("' OR '1'='1"));
  EXPECT_FALSE(storage->FindAccountByUsernameKey("' OR '1'='1"));
}

TEST_P(StorageTest, SessionsExpireAtTheirTime) {
  MakeAccount("A", "alice");
  storage->CreateSession("hashA", "A", NOON + 100);
  EXPECT_EQ(storage->FindSession("hashA", NOON + 99), std::optional<std::string>("A"));
  // The expiry time itself is already too late: a session ending at NOON + 100 is last valid at
  // NOON + 99.
  EXPECT_FALSE(storage->FindSession("hashA", NOON + 100));
  EXPECT_FALSE(storage->FindSession("hashB", NOON));
  storage->DeleteExpiredSessions(NOON + 100);
  // Asks for a time at which the session was still valid, so only the deletion of its row explains
  // the empty result.
  EXPECT_FALSE(storage->FindSession("hashA", NOON));
}

TEST_P(StorageTest, TheFirstSeedOfADayStaysAndDailyStartsCountOnce) {
  EXPECT_EQ(storage->GetOrCreateDailySeed(100, 11), 11);
  // The second caller's 22 is dropped and it gets the stored 11, so everyone plays the same seed
  // that day.
  EXPECT_EQ(storage->GetOrCreateDailySeed(100, 22), 11);
  EXPECT_EQ(storage->GetOrCreateDailySeed(101, 22), 22);

  MakeAccount("A", "alice");
  EXPECT_FALSE(storage->HasDailyStart("A", 100));
  EXPECT_TRUE(storage->RecordDailyStart("A", 100, NOON));
  // The day number decides, not the time: a second start five units later is still the same day
  // and returns false.
  EXPECT_FALSE(storage->RecordDailyStart("A", 100, NOON + 5));
  EXPECT_TRUE(storage->HasDailyStart("A", 100));
  EXPECT_FALSE(storage->HasDailyStart("A", 101));
}

TEST_P(StorageTest, LeaderboardsKeepTheBestAndBreakTiesByWhoReachedItFirst) {
  for (const char* id : {"A", "B", "C", "D"}) MakeAccount(id, std::string("player") + id);
  storage->SubmitBest("board", 1, "A", 50);
  storage->SubmitBest("board", 1, "B", 70);
  storage->SubmitBest("board", 1, "C", 50);  // ties A, later
  storage->SubmitBest("board", 1, "A", 40);  // worse: ignored, A keeps its earlier 50
  storage->SubmitBest("board", 1, "D", 20);
  storage->SubmitBest("board", 1, "D", 50);  // improves to the tie, last to reach it
  storage->SubmitBest("board", 2, "D", 99);  // another version stays apart

  auto rows = storage->GetLeaderboard("board", 1, 0, 10);
  std::vector<std::string> order;
  for (const auto& row : rows)
    order.push_back(row.playFabId + ":" + std::to_string(row.value) + "@" + std::to_string(row.position));
  // Each entry reads id:value@position, with positions counted from 0. The three scores of 50
  // stand in the order they were reached: A, C, D.
  EXPECT_EQ(order, (std::vector<std::string>{"B:70@0", "A:50@1", "C:50@2", "D:50@3"}));
  EXPECT_EQ(rows[0].displayName, "playerB");

  auto page = storage->GetLeaderboard("board", 1, 2, 10);
  // Ten rows are asked for from position 2, but only C and D are left. Positions count from the
  // top of the board, not of the page, so C stays at 2.
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].playFabId, "C");
  EXPECT_EQ(page[0].position, 2);

  EXPECT_EQ(storage->GetPosition("board", 1, "B"), 0);
  EXPECT_EQ(storage->GetPosition("board", 1, "C"), 2);
  EXPECT_EQ(storage->GetPosition("board", 1, "D"), 3);
  EXPECT_EQ(storage->GetPosition("board", 2, "D"), 0);
  // A has a score in version 1 only, and a missing entry gives no position instead of a last
  // place.
  EXPECT_FALSE(storage->GetPosition("board", 2, "A"));
  EXPECT_EQ(storage->CountEntries("board", 1), 4);
  EXPECT_EQ(storage->CountEntries("board", 3), 0);
}

TEST_P(StorageTest, ReopeningKeepsDataAndTheSchemaVersion) {
  MakeAccount("A", "alice");
  storage->SubmitBest("board", 1, "A", 10);
  int version = storage->SchemaVersion();
  EXPECT_EQ(version, GetParam() == StorageKind::Sqlite ? SqliteStorage::LatestSchemaVersion()
                                                       : PostgresStorage::LatestSchemaVersion());
  // Closes the store before it is opened again, so what is found below must have been kept by the
  // database.
  storage.reset();
  storage = maker.Reopen(GetParam());
  EXPECT_EQ(storage->SchemaVersion(), version);
  EXPECT_TRUE(storage->FindAccountById("A"));
  // The order counter survives too: a later better score still sorts after an earlier equal one.
  MakeAccount("B", "bob");
  storage->SubmitBest("board", 1, "B", 10);
  // A reached 10 before the reopening and holds position 0. A counter that started over could put
  // B level with A or ahead.
  EXPECT_EQ(storage->GetPosition("board", 1, "B"), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, StorageTest, testing::Values(StorageKind::Sqlite, StorageKind::Postgres), KindName);

TEST(SqliteStorageTest, ADatabaseFromANewerServerIsRefused) {
  TempFolder folder;
  std::string path = folder.path + "/backend.sqlite";
  { SqliteStorage storage(path); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Version 99 stands for a newer server as long as the latest known version is below it.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO schema_migrations(version, applied_at) VALUES (99, 0)", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // The braces matter: SqliteStorage(path) as a statement would declare a new variable called path
  // instead of opening the file.
  EXPECT_THROW(SqliteStorage{path}, StorageError);
}

TEST(SqliteStorageTest, AnOlderSchemaIsUpgradedInPlace) {
  TempFolder folder;
  std::string path = folder.path + "/backend.sqlite";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // A database as the first schema version left it, with an account in it.
  const char* versionOne =
      "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, applied_at INTEGER NOT NULL);"
      "INSERT INTO schema_migrations VALUES (1, 0);"
      "CREATE TABLE accounts (id TEXT PRIMARY KEY, username TEXT NOT NULL, username_key TEXT NOT NULL UNIQUE,"
      " display_name TEXT NOT NULL, password_hash TEXT NOT NULL, created_at INTEGER NOT NULL);"
      "CREATE TABLE sessions (ticket_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id),"
      " expires_at INTEGER NOT NULL);"
      "INSERT INTO accounts VALUES ('A', 'alice', 'alice', 'alice', 'h', 0);";
  ASSERT_EQ(sqlite3_exec(db, versionOne, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  SqliteStorage storage(path);
  EXPECT_EQ(storage.SchemaVersion(), SqliteStorage::LatestSchemaVersion());
  EXPECT_TRUE(storage.FindAccountById("A"));
  // The old schema has no table for scores, so this works only if the upgrade created one.
  storage.SubmitBest("board", 1, "A", 5);
  EXPECT_EQ(storage.GetPosition("board", 1, "A"), 0);
}

}  // namespace
}  // namespace cryptmoor::server::test
