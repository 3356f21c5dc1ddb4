/*
 * Keeps accounts, sessions, daily seeds, rankings and rate-limit events in one SQLite file. The
 * constructor opens the single connection and brings the schema up to date before any other method
 * can run. After that each public method that touches the database takes the mutex, prepares a
 * Statement, binds its values and steps it, so threads take turns on the connection. Work that
 * reads first and then writes on the strength of it runs in a Transaction, which also holds off
 * other processes on the file. SQLite errors surface as StorageError. Locals are declared in the
 * order lock, transaction, statement, so that statements are finalized before a rollback and the
 * lock is released last.
 */
#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include <vector>

#include "server/Names.h"
#include "server/StorageError.h"

namespace cryptmoor::server {
namespace {

// Index i holds the step from schema version i to i + 1. Steps are only ever appended. A step may also
// recompute the user-name keys, which only code can do.
struct Migration {
  const char* sql;
  // When set, Migrate calls RekeyUsernames after the step's SQL, inside the same transaction.
  bool rekeyUsernames = false;
};

// The number of entries is the latest schema version, so the four steps here make version 4, and a
// database at version 2 runs the entries at index 2 and 3. The two rows put into counters are
// required later: SubmitBest and ReserveEvent throw when theirs is missing.
const std::vector<Migration> MIGRATIONS = {
    {R"sql(
    CREATE TABLE accounts (
        id            TEXT PRIMARY KEY,
        username      TEXT NOT NULL,
        username_key  TEXT NOT NULL UNIQUE,
        display_name  TEXT NOT NULL,
        password_hash TEXT NOT NULL,
        created_at    INTEGER NOT NULL
    );
    CREATE TABLE sessions (
        ticket_hash TEXT PRIMARY KEY,
        account_id  TEXT NOT NULL REFERENCES accounts(id),
        expires_at  INTEGER NOT NULL
    );
    CREATE INDEX sessions_by_expiry ON sessions(expires_at);
    )sql"},
    {R"sql(
    CREATE TABLE daily_seeds (
        day  INTEGER PRIMARY KEY,
        seed INTEGER NOT NULL
    );
    CREATE TABLE daily_starts (
        account_id TEXT NOT NULL REFERENCES accounts(id),
        day        INTEGER NOT NULL,
        started_at INTEGER NOT NULL,
        PRIMARY KEY (account_id, day)
    );
    CREATE TABLE statistics (
        name          TEXT NOT NULL,
        version       INTEGER NOT NULL,
        account_id    TEXT NOT NULL REFERENCES accounts(id),
        value         INTEGER NOT NULL,
        reached_order INTEGER NOT NULL,
        PRIMARY KEY (name, version, account_id)
    );
    CREATE INDEX statistics_by_rank ON statistics(name, version, value DESC, reached_order);
    CREATE TABLE counters (
        name  TEXT PRIMARY KEY,
        value INTEGER NOT NULL
    );
    INSERT INTO counters(name, value) VALUES ('statistic_order', 0);
    )sql"},
    {R"sql(
    CREATE TABLE rate_events (
        event_id   INTEGER NOT NULL,
        key        TEXT NOT NULL,
        at         INTEGER NOT NULL,
        expires_at INTEGER NOT NULL
    );
    CREATE INDEX rate_events_by_key ON rate_events(key, at);
    CREATE INDEX rate_events_by_event ON rate_events(event_id);
    CREATE INDEX rate_events_by_expiry ON rate_events(expires_at);
    INSERT INTO counters(name, value) VALUES ('rate_event', 0);
    )sql"},
    {"", true},
};

// A prepared statement whose values are bound, never spliced into the SQL text.
class Statement {
 public:
  // Preparing checks the SQL against the present schema, so the tables it names must exist by now.
  // If it fails, the destructor does not run, but SQLite has then left the statement null and
  // nothing leaks.
  Statement(sqlite3* db, const char* sql) : db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) Throw("prepare");
  }
  ~Statement() { sqlite3_finalize(statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the text, so the argument may
  // be a temporary. A statement that has been stepped must be Reset before it is bound again, or
  // SQLite refuses the bind.
  Statement& Bind(int index, const std::string& text) {
    if (sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
      Throw("bind");
    return *this;
  }
  Statement& Bind(int index, int64_t number) {
    if (sqlite3_bind_int64(statement, index, number) != SQLITE_OK) Throw("bind");
    return *this;
  }
  // True while a row is available.
  bool Step() {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Throw("step");
    return false;
  }
  // Runs to completion; false when a constraint refused the change.
  bool TryRun() {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    // Extended result codes keep the primary code in the low byte: a unique violation is 2067, and
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
    Throw("step");
    return false;
  }
  // For changes where a refused constraint is an error and not an answer the caller expects.
  void Run() {
    if (!TryRun()) Throw("constraint");
  }
  // Readies the statement for another run; bound values stay until they are bound anew.
  void Reset() { sqlite3_reset(statement); }
  // Columns count from 0, unlike the parameters of Bind. A NULL reads as 0 here and as an empty
  // string in Text.
  int64_t Int(int column) { return sqlite3_column_int64(statement, column); }
  std::string Text(int column) {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its size. Using the count keeps any zero bytes inside the text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
  }

 private:
  [[noreturn]] void Throw(const char* what) {
    // sqlite3_errmsg describes the connection's latest call, so this must run before any other
    // call on db.
    throw StorageError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db));
  }
  sqlite3* db;
  sqlite3_stmt* statement = nullptr;
};

void Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "unknown error";
    // SQLite allocated the message, so it is copied first and then given back with sqlite3_free.
    sqlite3_free(message);
    throw StorageError("sqlite: " + text);
  }
}

// Commits on Commit(), rolls back when left by an exception.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at once. A plain BEGIN would take it only at the first write,
  // by which time another process could have changed what was read.
  explicit Transaction(sqlite3* db) : db(db) { Execute(db, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    // Covers an early return as well as an exception. It calls sqlite3_exec directly because
    // Execute may throw, which a destructor must not do.
    if (!done) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Execute(db, "COMMIT");
    // Set only once COMMIT has succeeded, so a failed commit is still rolled back.
    done = true;
  }

 private:
  sqlite3* db;
  bool done = false;
};

// Relies on the column order id, username, username_key, display_name, password_hash; both account
// queries must select exactly that.
Account ReadAccount(Statement& row) {
  return Account{row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4)};
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still leaves a handle, which carries the error text and has to be
    // closed; it is null only when memory ran out.
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    db = nullptr;
    throw StorageError("cannot open database " + path + ": " + message);
  }
  // A constructor that throws never reaches its destructor, so the connection is closed here.
  try {
    sqlite3_busy_timeout(db, 5000);
    // SQLite enforces the REFERENCES clauses only when foreign_keys is on. The setting belongs to
    // the connection and has no effect inside a transaction, so it must precede Migrate.
    Execute(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    Migrate();
  } catch (...) {
    sqlite3_close(db);
    db = nullptr;
    throw;
  }
}

SqliteStorage::~SqliteStorage() {
  if (db) sqlite3_close(db);
}

int SqliteStorage::LatestSchemaVersion() {
  return static_cast<int>(MIGRATIONS.size());
}

// Takes no lock itself: the caller must hold the mutex, as Migrate and SchemaVersion do. An empty
// table gives 0, so every migration step is due.
int SqliteStorage::ReadSchemaVersion() {
  Statement query(db, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
  return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

void SqliteStorage::Migrate() {
  std::lock_guard lock(mutex);
  // All steps commit together or not at all. Of two servers starting at once, the second waits
  // here, then reads the version the first one committed and finds nothing left to do.
  Transaction transaction(db);
  Execute(db,
          "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at INTEGER NOT NULL)");
  int version = ReadSchemaVersion();
  // Refuses to touch a schema that a newer server has written; the throw rolls back.
  if (version > LatestSchemaVersion()) {
    throw StorageError("the database has schema version " + std::to_string(version) +
                       ", newer than this server knows (" + std::to_string(LatestSchemaVersion()) + ")");
  }
  for (int step = version; step < LatestSchemaVersion(); ++step) {
    const Migration& migration = MIGRATIONS[static_cast<std::size_t>(step)];
    Execute(db, migration.sql);
    if (migration.rekeyUsernames) RekeyUsernames();
    Statement record(db, "INSERT INTO schema_migrations(version, applied_at) VALUES (?, strftime('%s','now'))");
    // Records the version reached, not the index: the step at index 0 is stored as version 1.
    record.Bind(1, int64_t{step + 1}).Run();
  }
  transaction.Commit();
}

void SqliteStorage::RekeyUsernames() {
  std::vector<names::KeyedAccount> accounts;
  {
    // Oldest account first, with the id settling equal times, so the plan gets its input in the
    // same order on each run. The block finalizes this query before the updates start.
    Statement query(db, "SELECT id, username FROM accounts ORDER BY created_at, id");
    while (query.Step()) accounts.push_back({query.Text(0), query.Text(1)});
  }
  // Every key is first moved out of the way, so a new key never meets an old one it replaces.
  Execute(db, "UPDATE accounts SET username_key = char(2) || id");
  // A key that the plan gives to two accounts would break the UNIQUE rule, and Run would then
  // throw and undo the whole migration.
  Statement update(db, "UPDATE accounts SET username_key = ? WHERE id = ?");
  for (const auto& [id, key] : names::RekeyPlan(accounts)) {
    update.Reset();
    update.Bind(1, key).Bind(2, id).Run();
  }
}

int SqliteStorage::SchemaVersion() {
  std::lock_guard lock(mutex);
  return ReadSchemaVersion();
}

bool SqliteStorage::CreateAccount(const Account& account, int64_t createdAt) {
  std::lock_guard lock(mutex);
  Statement insert(db,
                   "INSERT INTO accounts(id, username, username_key, display_name, password_hash, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?)");
  insert.Bind(1, account.playFabId).Bind(2, account.username).Bind(3, account.usernameKey);
  insert.Bind(4, account.displayName).Bind(5, account.passwordHash).Bind(6, createdAt);
  // The UNIQUE rule decides instead of a lookup beforehand, so when two processes register the
  // same key only one succeeds. False can also mean that the id is already taken.
  return insert.TryRun();
}

std::optional<Account> SqliteStorage::FindAccountByUsernameKey(const std::string& usernameKey) {
  std::lock_guard lock(mutex);
  Statement query(
      db, "SELECT id, username, username_key, display_name, password_hash FROM accounts WHERE username_key = ?");
  query.Bind(1, usernameKey);
  if (!query.Step()) return std::nullopt;
  return ReadAccount(query);
}

std::optional<Account> SqliteStorage::FindAccountById(const std::string& playFabId) {
  std::lock_guard lock(mutex);
  Statement query(db, "SELECT id, username, username_key, display_name, password_hash FROM accounts WHERE id = ?");
  query.Bind(1, playFabId);
  if (!query.Step()) return std::nullopt;
  return ReadAccount(query);
}

// An unknown id matches no row and passes without an error.
void SqliteStorage::SetDisplayName(const std::string& playFabId, const std::string& displayName) {
  std::lock_guard lock(mutex);
  Statement update(db, "UPDATE accounts SET display_name = ? WHERE id = ?");
  update.Bind(1, displayName).Bind(2, playFabId).Run();
}

// A ticket hash already stored, or an account that does not exist, breaks a constraint and throws.
void SqliteStorage::CreateSession(const std::string& ticketHash, const std::string& playFabId, int64_t expiresAt) {
  std::lock_guard lock(mutex);
  Statement insert(db, "INSERT INTO sessions(ticket_hash, account_id, expires_at) VALUES (?, ?, ?)");
  insert.Bind(1, ticketHash).Bind(2, playFabId).Bind(3, expiresAt).Run();
}

std::optional<std::string> SqliteStorage::FindSession(const std::string& ticketHash, int64_t now) {
  std::lock_guard lock(mutex);
  // A session that expires at 1000 is found at 999 but no longer at 1000. DeleteExpiredSessions
  // uses the matching <=, so it never removes one that is still valid here.
  Statement query(db, "SELECT account_id FROM sessions WHERE ticket_hash = ? AND expires_at > ?");
  query.Bind(1, ticketHash).Bind(2, now);
  if (!query.Step()) return std::nullopt;
  return query.Text(0);
}

void SqliteStorage::DeleteExpiredSessions(int64_t now) {
  std::lock_guard lock(mutex);
  Statement remove(db, "DELETE FROM sessions WHERE expires_at <= ?");
  remove.Bind(1, now).Run();
}

int64_t SqliteStorage::GetOrCreateDailySeed(int64_t day, int64_t candidate) {
  std::lock_guard lock(mutex);
  // The first candidate for a day wins. If one caller offers 7 and a later one 9, the second
  // insert does nothing and both read back 7.
  Statement insert(db, "INSERT INTO daily_seeds(day, seed) VALUES (?, ?) ON CONFLICT(day) DO NOTHING");
  insert.Bind(1, day).Bind(2, candidate).Run();
  Statement query(db, "SELECT seed FROM daily_seeds WHERE day = ?");
  query.Bind(1, day);
  if (!query.Step()) throw StorageError("the day's seed vanished");
  return query.Int(0);
}

bool SqliteStorage::RecordDailyStart(const std::string& playFabId, int64_t day, int64_t at) {
  std::lock_guard lock(mutex);
  Statement insert(db,
                   "INSERT INTO daily_starts(account_id, day, started_at) VALUES (?, ?, ?) "
                   "ON CONFLICT(account_id, day) DO NOTHING");
  insert.Bind(1, playFabId).Bind(2, day).Bind(3, at).Run();
  // The count is 1 for a new row and 0 when the start was already recorded. It belongs to the
  // connection's latest change, so it must be read before the lock is released.
  return sqlite3_changes(db) == 1;
}

bool SqliteStorage::HasDailyStart(const std::string& playFabId, int64_t day) {
  std::lock_guard lock(mutex);
  Statement query(db, "SELECT 1 FROM daily_starts WHERE account_id = ? AND day = ?");
  query.Bind(1, playFabId).Bind(2, day);
  return query.Step();
}

// Keeps one row per statistic, version and account, holding the best value and when it was
// reached. A repeat of the same value returns early and so keeps its earlier place among ties.
void SqliteStorage::SubmitBest(const std::string& statistic, int64_t version, const std::string& playFabId,
                               int64_t value) {
  std::lock_guard lock(mutex);
  Transaction transaction(db);
  Statement current(db, "SELECT value FROM statistics WHERE name = ? AND version = ? AND account_id = ?");
  current.Bind(1, statistic).Bind(2, version).Bind(3, playFabId);
  if (current.Step() && current.Int(0) >= value) return;  // not better: the rollback changes nothing
  current.Reset();
  // One counter numbers improvements across all statistics. Only the order matters, not gaps: of
  // two equal values, the one with the lower number ranks ahead.
  Statement order(db, "UPDATE counters SET value = value + 1 WHERE name = 'statistic_order' RETURNING value");
  if (!order.Step()) throw StorageError("the statistic order counter is missing");
  int64_t reachedOrder = order.Int(0);
  // The statement has to run to its end, because SQLite refuses to commit while a writing
  // statement is still in progress.
  while (order.Step()) {}
  Statement upsert(db,
                   "INSERT INTO statistics(name, version, account_id, value, reached_order) VALUES (?, ?, ?, ?, ?) "
                   "ON CONFLICT(name, version, account_id) DO UPDATE SET value = excluded.value, "
                   "reached_order = excluded.reached_order");
  upsert.Bind(1, statistic).Bind(2, version).Bind(3, playFabId).Bind(4, value).Bind(5, reachedOrder).Run();
  transaction.Commit();
}

std::vector<LeaderboardRow> SqliteStorage::GetLeaderboard(const std::string& statistic, int64_t version,
                                                          int64_t startPosition, int64_t count) {
  std::lock_guard lock(mutex);
  Statement query(
      db,
      "SELECT s.account_id, a.display_name, s.value FROM statistics s JOIN accounts a ON a.id = s.account_id "
      "WHERE s.name = ? AND s.version = ? ORDER BY s.value DESC, s.reached_order ASC LIMIT ? OFFSET ?");
  query.Bind(1, statistic).Bind(2, version).Bind(3, count).Bind(4, startPosition);
  std::vector<LeaderboardRow> rows;
  while (query.Step()) {
    // Positions start at 0, and size() is read before the row is added: with startPosition 20 the
    // first row gets 20 and the next 21.
    rows.push_back(LeaderboardRow{query.Text(0), query.Text(1), query.Int(2),
                                  startPosition + static_cast<int64_t>(rows.size())});
  }
  return rows;
}

// The position is the number of rows ahead, by the same ranking as GetLeaderboard, so the two must
// change together. With 50 (order 3), 50 (order 7) and 40 (order 2), the second 50 has one row
// ahead and gets 1, and the 40 gets 2.
std::optional<int64_t> SqliteStorage::GetPosition(const std::string& statistic, int64_t version,
                                                  const std::string& playFabId) {
  std::lock_guard lock(mutex);
  Statement mine(db, "SELECT value, reached_order FROM statistics WHERE name = ? AND version = ? AND account_id = ?");
  mine.Bind(1, statistic).Bind(2, version).Bind(3, playFabId);
  if (!mine.Step()) return std::nullopt;
  int64_t value = mine.Int(0);
  int64_t reachedOrder = mine.Int(1);
  Statement ahead(db,
                  "SELECT COUNT(*) FROM statistics WHERE name = ? AND version = ? AND "
                  "(value > ? OR (value = ? AND reached_order < ?))");
  ahead.Bind(1, statistic).Bind(2, version).Bind(3, value).Bind(4, value).Bind(5, reachedOrder);
  ahead.Step();
  return ahead.Int(0);
}

int64_t SqliteStorage::CountEntries(const std::string& statistic, int64_t version) {
  std::lock_guard lock(mutex);
  Statement query(db, "SELECT COUNT(*) FROM statistics WHERE name = ? AND version = ?");
  query.Bind(1, statistic).Bind(2, version);
  // COUNT(*) yields one row even when nothing matches, so the result of Step needs no check.
  query.Step();
  return query.Int(0);
}

// Checks all limits before it writes, so a refusal by one leaves no trace under the others. On
// success each active limit gets a row under one shared event id. A limit of 0 or less is switched
// off; if all are, the caller still gets an id.
std::optional<int64_t> SqliteStorage::ReserveEvent(const std::vector<RateLimit>& limits, int64_t now) {
  std::lock_guard lock(mutex);
  // BEGIN IMMEDIATE takes the write lock first, so other processes on the same file wait their turn too.
  Transaction transaction(db);
  for (const auto& limit : limits) {
    if (limit.maxEvents <= 0) continue;
    // With now 10000 and a window of 900, events after 9100 count. One made at exactly 9100 does
    // not, and its expires_at of 10000 lets DeleteExpiredEvents remove it at that same moment.
    Statement count(db, "SELECT COUNT(*) FROM rate_events WHERE key = ? AND at > ?");
    count.Bind(1, limit.key).Bind(2, now - limit.windowSeconds);
    count.Step();
    // With maxEvents 5, five counted events refuse the sixth.
    if (count.Int(0) >= limit.maxEvents) return std::nullopt;
  }
  Statement next(db, "UPDATE counters SET value = value + 1 WHERE name = 'rate_event' RETURNING value");
  if (!next.Step()) throw StorageError("the rate event counter is missing");
  int64_t eventId = next.Int(0);
  while (next.Step()) {}
  Statement insert(db, "INSERT INTO rate_events(event_id, key, at, expires_at) VALUES (?, ?, ?, ?)");
  for (const auto& limit : limits) {
    if (limit.maxEvents <= 0) continue;
    // The statement is used once per limit, and it cannot be bound again without this.
    insert.Reset();
    insert.Bind(1, eventId).Bind(2, limit.key).Bind(3, now).Bind(4, now + limit.windowSeconds).Run();
  }
  transaction.Commit();
  return eventId;
}

void SqliteStorage::CancelEvent(int64_t eventId) {
  std::lock_guard lock(mutex);
  // Removes the event's rows under all of its keys, so each limit it counted against gets its
  // place back.
  Statement remove(db, "DELETE FROM rate_events WHERE event_id = ?");
  remove.Bind(1, eventId).Run();
}

void SqliteStorage::ForgetEvents(const std::string& key) {
  std::lock_guard lock(mutex);
  // Removes only the rows under this key; rows the same events left under other keys go on
  // counting.
  Statement remove(db, "DELETE FROM rate_events WHERE key = ?");
  remove.Bind(1, key).Run();
}

void SqliteStorage::DeleteExpiredEvents(int64_t now) {
  std::lock_guard lock(mutex);
  Statement remove(db, "DELETE FROM rate_events WHERE expires_at <= ?");
  remove.Bind(1, now).Run();
}

}  // namespace cryptmoor::server
