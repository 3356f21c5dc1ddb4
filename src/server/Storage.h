#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor::server {

struct Account {
  std::string playFabId;
  std::string username;
  // The case-folded name: "Alice" and "alice" are one account.
  std::string usernameKey;
  std::string displayName;
  std::string passwordHash;
};

// One limit an event counts against: at most `maxEvents` events under `key` within `windowSeconds`.
// A limit of 0 or less is no limit.
struct RateLimit {
  std::string key;
  int maxEvents = 0;
  int64_t windowSeconds = 0;
};

struct LeaderboardRow {
  std::string playFabId;
  std::string displayName;
  int64_t value = 0;
  int64_t position = 0;
};

// Everything the server keeps. Implementations are safe to call from many threads at once, and every
// operation that must not race between server processes (a taken name, the day's seed, a first start,
// a better score) is decided by the database itself, so several processes can share one.
class Storage {
 public:
  virtual ~Storage() = default;

  virtual int SchemaVersion() = 0;

  // False when the name (or, very unlikely, the id) is taken.
  virtual bool CreateAccount(const Account& account, int64_t createdAt) = 0;
  virtual std::optional<Account> FindAccountByUsernameKey(const std::string& usernameKey) = 0;
  virtual std::optional<Account> FindAccountById(const std::string& playFabId) = 0;
  virtual void SetDisplayName(const std::string& playFabId, const std::string& displayName) = 0;

  // Sessions are looked up by a hash of the ticket; the ticket itself is never stored.
  virtual void CreateSession(const std::string& ticketHash, const std::string& playFabId, int64_t expiresAt) = 0;
  virtual std::optional<std::string> FindSession(const std::string& ticketHash, int64_t now) = 0;
  virtual void DeleteExpiredSessions(int64_t now) = 0;

  // The seed stored for the day; `candidate` becomes it when the day has none yet.
  virtual int64_t GetOrCreateDailySeed(int64_t day, int64_t candidate) = 0;
  // True when this call recorded the start, false when the account had already started that day.
  virtual bool RecordDailyStart(const std::string& playFabId, int64_t day, int64_t at) = 0;
  virtual bool HasDailyStart(const std::string& playFabId, int64_t day) = 0;

  // Keeps the better of the stored and the new value; a better value counts as reached now, for ties.
  virtual void SubmitBest(const std::string& statistic, int64_t version, const std::string& playFabId,
                          int64_t value) = 0;
  // Ordered by value (highest first), then by who reached it first.
  virtual std::vector<LeaderboardRow> GetLeaderboard(const std::string& statistic, int64_t version,
                                                     int64_t startPosition, int64_t count) = 0;
  virtual std::optional<int64_t> GetPosition(const std::string& statistic, int64_t version,
                                             const std::string& playFabId) = 0;
  virtual int64_t CountEntries(const std::string& statistic, int64_t version) = 0;

  // Rate limits (failed sign-ins, registrations) live here rather than in a process, so every process on
  // one database shares them. Records one event under every limit's key, unless one of them is already
  // full: then nothing is recorded and the answer is none. The check and the record are one step, so
  // concurrent callers can never pass a limit together. The answer identifies the event for CancelEvent.
  virtual std::optional<int64_t> ReserveEvent(const std::vector<RateLimit>& limits, int64_t now) = 0;
  // Takes back an event that turned out not to count (a right password, a refused registration).
  virtual void CancelEvent(int64_t eventId) = 0;
  // Forgets every event under the key.
  virtual void ForgetEvents(const std::string& key) = 0;
  // Drops events whose windows have all passed.
  virtual void DeleteExpiredEvents(int64_t now) = 0;
};

}  // namespace cryptmoor::server
