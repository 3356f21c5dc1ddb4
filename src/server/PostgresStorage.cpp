/*
 * Stores accounts, sessions, daily seeds and starts, ranked statistics and rate-limit events in
 * PostgreSQL. The constructor fills a pool of connections and migrates the schema before the
 * object can be used. Queries then go through WithConnection, which lends one connection to a
 * lambda, takes it back afterwards and turns libpqxx failures into StorageError. Each lambda opens
 * its own transaction, and one that writes must commit, because a transaction destroyed
 * uncommitted rolls back. Races between threads or processes are settled in the database, by
 * unique keys with ON CONFLICT and by advisory locks, not by the pool's mutex.
 */
#include "server/PostgresStorage.h"

#include <algorithm>

#include <pqxx/pqxx>

#include "server/Names.h"
#include "server/StorageError.h"

namespace cryptmoor::server {
namespace {

// Index i holds the step from schema version i to i + 1. Steps are only ever appended. A step may also
// recompute the user-name keys, which only code can do.
struct Migration {
  const char* sql;
  bool rekeyUsernames = false;
};

// The number of entries is the latest schema version, so a position in this list is part of what
// databases have recorded. Reordering or removing a step would make an existing database skip or
// repeat work.
const std::vector<Migration> MIGRATIONS = {
    {R"sql(
    CREATE TABLE accounts (
        id            TEXT PRIMARY KEY,
        username      TEXT NOT NULL,
        username_key  TEXT NOT NULL UNIQUE,
        display_name  TEXT NOT NULL,
        password_hash TEXT NOT NULL,
        created_at    BIGINT NOT NULL
    );
    CREATE TABLE sessions (
        ticket_hash TEXT PRIMARY KEY,
        account_id  TEXT NOT NULL REFERENCES accounts(id),
        expires_at  BIGINT NOT NULL
    );
    CREATE INDEX sessions_by_expiry ON sessions(expires_at);
    )sql"},
    {R"sql(
    CREATE TABLE daily_seeds (
        day  BIGINT PRIMARY KEY,
        seed BIGINT NOT NULL
    );
    CREATE TABLE daily_starts (
        account_id TEXT NOT NULL REFERENCES accounts(id),
        day        BIGINT NOT NULL,
        started_at BIGINT NOT NULL,
        PRIMARY KEY (account_id, day)
    );
    CREATE TABLE statistics (
        name          TEXT NOT NULL,
        version       BIGINT NOT NULL,
        account_id    TEXT NOT NULL REFERENCES accounts(id),
        value         BIGINT NOT NULL,
        reached_order BIGINT NOT NULL,
        PRIMARY KEY (name, version, account_id)
    );
    CREATE INDEX statistics_by_rank ON statistics(name, version, value DESC, reached_order);
    CREATE SEQUENCE statistic_order;
    )sql"},
    {R"sql(
    CREATE TABLE rate_events (
        event_id   BIGINT NOT NULL,
        key        TEXT NOT NULL,
        at         BIGINT NOT NULL,
        expires_at BIGINT NOT NULL
    );
    CREATE INDEX rate_events_by_key ON rate_events(key, at);
    CREATE INDEX rate_events_by_event ON rate_events(event_id);
    CREATE INDEX rate_events_by_expiry ON rate_events(expires_at);
    CREATE SEQUENCE rate_event_ids;
    )sql"},
    {"", true},
};

// Any fixed number: server processes starting together take turns at migrating.
constexpr int64_t MIGRATION_LOCK = 0x43727970746d6f72;  // "Cryptmor"
// The class of the advisory locks that serialize rate-limit decisions per key (two-number locks live apart
// from the one-number migration lock).
constexpr int32_t RATE_LOCK_CLASS = 0x436d5254;  // "CmRT"

// Runs inside the caller's transaction, so the placeholder keys are not visible to other
// connections. RekeyPlan gives a contested key to the first account it meets, hence the order by
// creation time; the id breaks ties so that the result does not depend on row order.
void RekeyUsernames(pqxx::work& tx) {
  std::vector<names::KeyedAccount> accounts;
  for (const auto& row : tx.exec("SELECT id, username FROM accounts ORDER BY created_at, id"))
    accounts.push_back({row[0].as<std::string>(), row[1].as<std::string>()});
  // Every key is first moved out of the way, so a new key never meets an old one it replaces.
  tx.exec("UPDATE accounts SET username_key = chr(2) || id");
  // The plan holds one entry for each account read above, so no placeholder is left behind.
  for (const auto& [id, key] : names::RekeyPlan(accounts))
    tx.exec_params("UPDATE accounts SET username_key = $1 WHERE id = $2", key, id);
}

// Reads columns by position: a query passed here must select id, username, username_key,
// display_name, password_hash in that order.
Account ReadAccount(const pqxx::row& row) {
  return Account{row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::string>(),
                 row[3].as<std::string>(), row[4].as<std::string>()};
}

}  // namespace

struct PostgresStorage::Connection {
  explicit Connection(const std::string& url) : link(url) {}
  operator pqxx::connection&() { return link; }
  pqxx::connection link;
};

namespace {

// Wraps whatever goes wrong while connecting in a StorageError, which WithConnection relies on
// when it replaces a lost connection.
std::unique_ptr<PostgresStorage::Connection> Connect(const std::string& url) {
  try {
    return std::make_unique<PostgresStorage::Connection>(url);
  } catch (const std::exception& e) {
    // libpq's message names host and user but not the password.
    throw StorageError(std::string("cannot connect to PostgreSQL: ") + e.what());
  }
}

}  // namespace

// Connects eagerly, so an unreachable database makes construction fail. At least one connection is
// opened, because WithConnection would otherwise wait forever on an empty pool, starting with
// Migrate.
PostgresStorage::PostgresStorage(const std::string& urlIn, int connections) : url(urlIn) {
  if (connections < 1) connections = 1;
  for (int i = 0; i < connections; ++i) idle.push_back(Connect(url));
  Migrate();
}

// Defined here because deleting the pooled connections needs the complete Connection type.
PostgresStorage::~PostgresStorage() = default;

int PostgresStorage::LatestSchemaVersion() {
  return static_cast<int>(MIGRATIONS.size());
}

// Takes a connection out of the pool, runs the work on it outside the mutex, and returns exactly
// one connection on the success path and in each handler below. The work must not call another
// method that uses WithConnection: with a pool of one, the inner call would wait for the
// connection its own caller holds.
template <typename Result>
Result PostgresStorage::WithConnection(const std::function<Result(Connection&)>& work) {
  std::unique_ptr<Connection> connection;
  {
    std::unique_lock lock(mutex);
    // The predicate is checked again under the lock after each wake-up, so a spurious wake-up or a
    // faster thread cannot lead to taking from an empty pool.
    released.wait(lock, [this] { return !idle.empty(); });
    connection = std::move(idle.back());
    idle.pop_back();
  }
  // The lock is released before notifying, so the woken thread does not immediately block on the
  // mutex.
  auto giveBack = [this](std::unique_ptr<Connection> c) {
    {
      std::lock_guard lock(mutex);
      idle.push_back(std::move(c));
    }
    released.notify_one();
  };
  try {
    if constexpr (std::is_void_v<Result>) {
      work(*connection);
      giveBack(std::move(connection));
    } else {
      // The work's transaction is a local of the lambda and has ended by the time it returns or
      // throws, so a connection goes back to the pool without an open transaction.
      Result result = work(*connection);
      giveBack(std::move(connection));
      return result;
    }
  } catch (const pqxx::broken_connection& e) {
    // This handler has to come before the one for pqxx::failure, the base class of
    // broken_connection. Reconnecting happens without the mutex, so other threads can go on using
    // the pool meanwhile.
    std::unique_ptr<Connection> fresh;
    try {
      fresh = Connect(url);
    } catch (const StorageError&) {
      fresh = std::move(connection);  // keep the pool its size; the next caller retries
    }
    giveBack(std::move(fresh));
    // The work is not run again, even when reconnecting succeeded; the caller sees the failure and
    // decides whether to retry.
    throw StorageError(std::string("PostgreSQL connection lost: ") + e.what());
  } catch (const StorageError&) {
    // Already in the form callers expect, such as the schema version error from Migrate, so it
    // passes through unwrapped.
    giveBack(std::move(connection));
    throw;
  } catch (const pqxx::failure& e) {
    giveBack(std::move(connection));
    throw StorageError(std::string("PostgreSQL: ") + e.what());
  } catch (...) {
    giveBack(std::move(connection));
    throw;
  }
}

// Brings the schema up to date in a single transaction. PostgreSQL rolls back table changes like
// any others, so a failing step leaves the database at the version it had before.
void PostgresStorage::Migrate() {
  WithConnection<void>([](Connection& c) {
    pqxx::work tx(c.link);
    // Taken before anything is read or created. A second process waits here until the first one's
    // transaction ends, then reads the new version and finds no steps left to run. The lock is
    // released by commit or rollback, so there is no unlock call.
    tx.exec_params("SELECT pg_advisory_xact_lock($1)", MIGRATION_LOCK);
    tx.exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)");
    int version = tx.exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0][0].as<int>();
    // An older server refuses a database migrated by a newer one rather than working on tables it
    // does not know.
    if (version > LatestSchemaVersion()) {
      throw StorageError("the database has schema version " + std::to_string(version) +
                         ", newer than this server knows (" + std::to_string(LatestSchemaVersion()) + ")");
    }
    // Steps count from the stored version: a database at version 1 runs the steps at indexes 1, 2
    // and 3 and records versions 2, 3 and 4. An empty migration table reads as version 0 and runs
    // them all.
    for (int step = version; step < LatestSchemaVersion(); ++step) {
      const Migration& migration = MIGRATIONS[static_cast<std::size_t>(step)];
      if (*migration.sql) tx.exec(migration.sql);
      if (migration.rekeyUsernames) RekeyUsernames(tx);
      tx.exec_params(
          "INSERT INTO schema_migrations(version, applied_at) VALUES ($1, extract(epoch from now())::bigint)",
          step + 1);
    }
    tx.commit();
  });
}

int PostgresStorage::SchemaVersion() {
  return WithConnection<int>([](Connection& c) {
    pqxx::read_transaction tx(c.link);
    return tx.exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0][0].as<int>();
  });
}

// True when the row was inserted. Without a conflict target, DO NOTHING covers both unique
// columns, so a taken id and a taken username key both give false, and the caller cannot tell
// which it was. Letting the database decide means two simultaneous registrations of one name
// cannot both succeed.
bool PostgresStorage::CreateAccount(const Account& account, int64_t createdAt) {
  return WithConnection<bool>([&](Connection& c) {
    pqxx::work tx(c.link);
    pqxx::result r = tx.exec_params(
        "INSERT INTO accounts(id, username, username_key, display_name, password_hash, created_at) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING",
        account.playFabId, account.username, account.usernameKey, account.displayName, account.passwordHash,
        createdAt);
    tx.commit();
    return r.affected_rows() == 1;
  });
}

// Matches the key exactly and does no folding, so the caller must pass a key built the same way as
// the stored one.
std::optional<Account> PostgresStorage::FindAccountByUsernameKey(const std::string& usernameKey) {
  return WithConnection<std::optional<Account>>([&](Connection& c) -> std::optional<Account> {
    pqxx::read_transaction tx(c.link);
    pqxx::result r = tx.exec_params(
        "SELECT id, username, username_key, display_name, password_hash FROM accounts WHERE username_key = $1",
        usernameKey);
    if (r.empty()) return std::nullopt;
    return ReadAccount(r[0]);
  });
}

std::optional<Account> PostgresStorage::FindAccountById(const std::string& playFabId) {
  return WithConnection<std::optional<Account>>([&](Connection& c) -> std::optional<Account> {
    pqxx::read_transaction tx(c.link);
    pqxx::result r = tx.exec_params(
        "SELECT id, username, username_key, display_name, password_hash FROM accounts WHERE id = $1", playFabId);
    if (r.empty()) return std::nullopt;
    return ReadAccount(r[0]);
  });
}

// An unknown id updates no row and is not reported.
void PostgresStorage::SetDisplayName(const std::string& playFabId, const std::string& displayName) {
  WithConnection<void>([&](Connection& c) {
    pqxx::work tx(c.link);
    tx.exec_params("UPDATE accounts SET display_name = $1 WHERE id = $2", displayName, playFabId);
    tx.commit();
  });
}

// The account must exist and the ticket hash must be new; otherwise the constraint fails and the
// caller gets a StorageError.
void PostgresStorage::CreateSession(const std::string& ticketHash, const std::string& playFabId, int64_t expiresAt) {
  WithConnection<void>([&](Connection& c) {
    pqxx::work tx(c.link);
    tx.exec_params("INSERT INTO sessions(ticket_hash, account_id, expires_at) VALUES ($1, $2, $3)", ticketHash,
                   playFabId, expiresAt);
    tx.commit();
  });
}

// The expiry second itself no longer counts: a session with expires_at 1000 is found at 999 but
// not at 1000. Expired rows are filtered here, so correctness does not depend on when
// DeleteExpiredSessions last ran.
std::optional<std::string> PostgresStorage::FindSession(const std::string& ticketHash, int64_t now) {
  return WithConnection<std::optional<std::string>>([&](Connection& c) -> std::optional<std::string> {
    pqxx::read_transaction tx(c.link);
    pqxx::result r =
        tx.exec_params("SELECT account_id FROM sessions WHERE ticket_hash = $1 AND expires_at > $2", ticketHash, now);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

void PostgresStorage::DeleteExpiredSessions(int64_t now) {
  WithConnection<void>([&](Connection& c) {
    pqxx::work tx(c.link);
    tx.exec_params("DELETE FROM sessions WHERE expires_at <= $1", now);
    tx.commit();
  });
}

// Whichever candidate is inserted first becomes the day's seed, and later callers get that one
// back instead of their own. A concurrent insert for the same day waits for the first to finish,
// so reading the row afterwards gives all callers the same value.
int64_t PostgresStorage::GetOrCreateDailySeed(int64_t day, int64_t candidate) {
  return WithConnection<int64_t>([&](Connection& c) {
    pqxx::work tx(c.link);
    tx.exec_params("INSERT INTO daily_seeds(day, seed) VALUES ($1, $2) ON CONFLICT (day) DO NOTHING", day, candidate);
    int64_t seed = tx.exec_params("SELECT seed FROM daily_seeds WHERE day = $1", day)[0][0].as<int64_t>();
    tx.commit();
    return seed;
  });
}

// True only for the account's first start on that day. A repeat gives false and leaves the
// original started_at in place.
bool PostgresStorage::RecordDailyStart(const std::string& playFabId, int64_t day, int64_t at) {
  return WithConnection<bool>([&](Connection& c) {
    pqxx::work tx(c.link);
    pqxx::result r = tx.exec_params(
        "INSERT INTO daily_starts(account_id, day, started_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING", playFabId,
        day, at);
    tx.commit();
    return r.affected_rows() == 1;
  });
}

bool PostgresStorage::HasDailyStart(const std::string& playFabId, int64_t day) {
  return WithConnection<bool>([&](Connection& c) {
    pqxx::read_transaction tx(c.link);
    return !tx.exec_params("SELECT 1 FROM daily_starts WHERE account_id = $1 AND day = $2", playFabId, day).empty();
  });
}

// Keeps one row per account, statistic and version, and replaces it only with a strictly higher
// value. With 50 stored, submitting 50 or 40 changes nothing, so the account keeps its earlier
// reached_order and its place among ties; 60 replaces both columns. The sequence may advance
// without an update, which is harmless because only the order of its numbers matters.
void PostgresStorage::SubmitBest(const std::string& statistic, int64_t version, const std::string& playFabId,
                                 int64_t value) {
  WithConnection<void>([&](Connection& c) {
    pqxx::work tx(c.link);
    tx.exec_params(
        "INSERT INTO statistics(name, version, account_id, value, reached_order) "
        "VALUES ($1, $2, $3, $4, nextval('statistic_order')) "
        "ON CONFLICT (name, version, account_id) DO UPDATE SET value = EXCLUDED.value, "
        "reached_order = EXCLUDED.reached_order WHERE statistics.value < EXCLUDED.value",
        statistic, version, playFabId, value);
    tx.commit();
  });
}

// Higher values come first, and among equal values the one reached earlier. GetPosition must rank
// by the same rule, or the two would disagree about an account's place.
std::vector<LeaderboardRow> PostgresStorage::GetLeaderboard(const std::string& statistic, int64_t version,
                                                            int64_t startPosition, int64_t count) {
  return WithConnection<std::vector<LeaderboardRow>>([&](Connection& c) {
    pqxx::read_transaction tx(c.link);
    pqxx::result r = tx.exec_params(
        "SELECT s.account_id, a.display_name, s.value FROM statistics s JOIN accounts a ON a.id = s.account_id "
        "WHERE s.name = $1 AND s.version = $2 ORDER BY s.value DESC, s.reached_order ASC LIMIT $3 OFFSET $4",
        statistic, version, count, startPosition);
    std::vector<LeaderboardRow> rows;
    for (const auto& row : r) {
      // Positions count from zero across the whole board: with startPosition 20, the first row
      // gets 20 and the next 21, since rows.size() is read before the new row is added.
      rows.push_back(LeaderboardRow{row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int64_t>(),
                                    startPosition + static_cast<int64_t>(rows.size())});
    }
    return rows;
  });
}

// The position is the number of entries ranked ahead, so the leader gets 0. For values 50, 40 and
// 40, the account that reached 40 first gets 1 and the other gets 2. An account without an entry
// gets nullopt rather than a last place.
std::optional<int64_t> PostgresStorage::GetPosition(const std::string& statistic, int64_t version,
                                                    const std::string& playFabId) {
  return WithConnection<std::optional<int64_t>>([&](Connection& c) -> std::optional<int64_t> {
    pqxx::read_transaction tx(c.link);
    pqxx::result mine = tx.exec_params(
        "SELECT value, reached_order FROM statistics WHERE name = $1 AND version = $2 AND account_id = $3", statistic,
        version, playFabId);
    if (mine.empty()) return std::nullopt;
    int64_t value = mine[0][0].as<int64_t>();
    int64_t reachedOrder = mine[0][1].as<int64_t>();
    return tx
        .exec_params(
            "SELECT COUNT(*) FROM statistics WHERE name = $1 AND version = $2 AND "
            "(value > $3 OR (value = $3 AND reached_order < $4))",
            statistic, version, value, reachedOrder)[0][0]
        .as<int64_t>();
  });
}

int64_t PostgresStorage::CountEntries(const std::string& statistic, int64_t version) {
  return WithConnection<int64_t>([&](Connection& c) {
    pqxx::read_transaction tx(c.link);
    return tx
        .exec_params("SELECT COUNT(*) FROM statistics WHERE name = $1 AND version = $2", statistic, version)[0][0]
        .as<int64_t>();
  });
}

// Checks the limits and records the event as one decision: either a row is stored for every
// counted limit, or nothing is stored and the answer is nullopt. Limits with maxEvents of 0 or
// less are ignored, and if none remain the event is still granted an id.
std::optional<int64_t> PostgresStorage::ReserveEvent(const std::vector<RateLimit>& limits, int64_t now) {
  std::vector<const RateLimit*> counted;
  for (const auto& limit : limits) {
    if (limit.maxEvents > 0) counted.push_back(&limit);
  }
  // Locks are taken in one order by every process, so two reservations never wait on each other.
  std::sort(counted.begin(), counted.end(), [](const RateLimit* a, const RateLimit* b) { return a->key < b->key; });
  return WithConnection<std::optional<int64_t>>([&](Connection& c) -> std::optional<int64_t> {
    pqxx::work tx(c.link);
    // The locks last until the transaction ends, so another reservation on the same key cannot
    // count between this one's count and its insert. Without them, two requests could both see the
    // last free place and both take it. Keys whose hashes collide merely wait for each other.
    for (const RateLimit* limit : counted)
      tx.exec_params("SELECT pg_advisory_xact_lock($1, hashtext($2))", RATE_LOCK_CLASS, limit->key);
    for (const RateLimit* limit : counted) {
      // With now at 1000 and a window of 60, events after 940 count and one at exactly 940 does
      // not. That agrees with the expires_at stored below, which for an event at 940 is 1000.
      int64_t count = tx.exec_params("SELECT COUNT(*) FROM rate_events WHERE key = $1 AND at > $2", limit->key,
                                     now - limit->windowSeconds)[0][0]
                          .as<int64_t>();
      if (count >= limit->maxEvents) return std::nullopt;  // the transaction rolls back
    }
    // One id is shared by the rows of all the limits, so CancelEvent can undo the whole
    // reservation with it.
    int64_t eventId = tx.exec("SELECT nextval('rate_event_ids')")[0][0].as<int64_t>();
    for (const RateLimit* limit : counted) {
      tx.exec_params("INSERT INTO rate_events(event_id, key, at, expires_at) VALUES ($1, $2, $3, $4)", eventId,
                     limit->key, now, now + limit->windowSeconds);
    }
    tx.commit();
    return eventId;
  });
}

// Frees the place under every key the reservation was counted for; an id with no rows left is not
// an error.
void PostgresStorage::CancelEvent(int64_t eventId) {
  WithConnection<void>([&](Connection& c) {
    pqxx::work tx(c.link);
    tx.exec_params("DELETE FROM rate_events WHERE event_id = $1", eventId);
    tx.commit();
  });
}

// Resets one key's count. Rows that the same events stored under other keys stay and still count
// there.
void PostgresStorage::ForgetEvents(const std::string& key) {
  WithConnection<void>([&](Connection& c) {
    pqxx::work tx(c.link);
    tx.exec_params("DELETE FROM rate_events WHERE key = $1", key);
    tx.commit();
  });
}

// Removes rows that have left the window they were stored with. ReserveEvent filters by time
// itself, so this only keeps the table from growing.
void PostgresStorage::DeleteExpiredEvents(int64_t now) {
  WithConnection<void>([&](Connection& c) {
    pqxx::work tx(c.link);
    tx.exec_params("DELETE FROM rate_events WHERE expires_at <= $1", now);
    tx.commit();
  });
}

}  // namespace cryptmoor::server
