#pragma once

#include <mutex>
#include <string>

#include "server/Storage.h"

struct sqlite3;

namespace cryptmoor::server {

// The embedded default: one file, one connection guarded by a mutex. SQLite serializes writers anyway,
// and the server's queries are short, so one connection keeps every decision trivially atomic.
class SqliteStorage final : public Storage {
 public:
  // Opens (creating when missing) and brings the schema up to date; throws StorageError when the file
  // cannot be used or was written by a newer server.
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;
  SqliteStorage(const SqliteStorage&) = delete;
  SqliteStorage& operator=(const SqliteStorage&) = delete;

  static int LatestSchemaVersion();

  int SchemaVersion() override;
  bool CreateAccount(const Account& account, int64_t createdAt) override;
  std::optional<Account> FindAccountByUsernameKey(const std::string& usernameKey) override;
  std::optional<Account> FindAccountById(const std::string& playFabId) override;
  void SetDisplayName(const std::string& playFabId, const std::string& displayName) override;
  void CreateSession(const std::string& ticketHash, const std::string& playFabId, int64_t expiresAt) override;
  std::optional<std::string> FindSession(const std::string& ticketHash, int64_t now) override;
  void DeleteExpiredSessions(int64_t now) override;
  int64_t GetOrCreateDailySeed(int64_t day, int64_t candidate) override;
  bool RecordDailyStart(const std::string& playFabId, int64_t day, int64_t at) override;
  bool HasDailyStart(const std::string& playFabId, int64_t day) override;
  void SubmitBest(const std::string& statistic, int64_t version, const std::string& playFabId,
                  int64_t value) override;
  std::vector<LeaderboardRow> GetLeaderboard(const std::string& statistic, int64_t version, int64_t startPosition,
                                             int64_t count) override;
  std::optional<int64_t> GetPosition(const std::string& statistic, int64_t version,
                                     const std::string& playFabId) override;
  int64_t CountEntries(const std::string& statistic, int64_t version) override;
  std::optional<int64_t> ReserveEvent(const std::vector<RateLimit>& limits, int64_t now) override;
  void CancelEvent(int64_t eventId) override;
  void ForgetEvents(const std::string& key) override;
  void DeleteExpiredEvents(int64_t now) override;

 private:
  void Migrate();
  void RekeyUsernames();
  int ReadSchemaVersion();

  std::mutex mutex;
  sqlite3* db = nullptr;
};

}  // namespace cryptmoor::server
