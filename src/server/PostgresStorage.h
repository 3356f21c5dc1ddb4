#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Storage.h"

namespace cryptmoor::server {

// Storage in a PostgreSQL database, for when several server processes share one. A small pool of
// connections serves the request threads; every statement passes its values as parameters.
class PostgresStorage final : public Storage {
 public:
  // `url` is a libpq connection string or URI; it may hold a password, so it is never logged.
  // Throws StorageError when the database cannot be reached or was written by a newer server.
  PostgresStorage(const std::string& url, int connections);
  ~PostgresStorage() override;
  PostgresStorage(const PostgresStorage&) = delete;
  PostgresStorage& operator=(const PostgresStorage&) = delete;

  static int LatestSchemaVersion();

  struct Connection;  // one pooled database connection; defined where the driver is included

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
  // Runs `work` with a connection of the pool; a broken connection is replaced for the next caller.
  template <typename Result>
  Result WithConnection(const std::function<Result(Connection&)>& work);
  void Migrate();

  std::string url;
  std::mutex mutex;
  std::condition_variable released;
  std::vector<std::unique_ptr<Connection>> idle;
};

}  // namespace cryptmoor::server
