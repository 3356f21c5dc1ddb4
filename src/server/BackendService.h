#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "server/PasswordHasher.h"
#include "server/ServerOptions.h"
#include "server/Storage.h"

namespace cryptmoor::server {

class Clock;

// The game backend's operations, independent of HTTP: one request body in, one envelope out.
class BackendService {
 public:
  static constexpr const char* DAILY_STATISTIC = "Daily challenge";
  static constexpr const char* GLOBAL_STATISTIC = "Global leaderboard";
  static constexpr const char* DAILY_SEED_KEY = "dailySeed";
  static constexpr int MAX_LEADERBOARD_RESULTS = 100;

  struct Reply {
    int httpStatus = 200;
    nlohmann::json body;
  };

  BackendService(Storage& storage, const Clock& clock, ServerOptions options);

  // `sessionTicket` is the X-Authorization header (empty when absent); `clientAddress` keys the
  // per-address limits. Never throws: every failure becomes an error envelope.
  Reply Handle(const std::string& operation, const std::string& body, const std::string& sessionTicket,
               const std::string& clientAddress);

  // The operations that hash a password: slow and memory-hungry, so the server runs them apart.
  static bool IsCostly(const std::string& operation);
  // Passwords checked against stored hashes since the start.
  uint64_t PasswordChecks() const { return hasher.Verifications(); }

  static Reply ErrorReply(int httpStatus, const std::string& error, int errorCode, const std::string& message);
  static int64_t UtcDay(int64_t seconds);

 private:
  struct Caller {
    std::string playFabId;  // empty for the calls that need no session
    std::string address;
  };
  using Operation = std::function<nlohmann::json(const nlohmann::json& request, const Caller& caller)>;
  struct Entry {
    bool needsSession;
    Operation run;
  };

  std::string Authenticate(const std::string& sessionTicket);
  std::optional<Account> FindAccount(const std::string& typedName);
  nlohmann::json NewSession(const std::string& playFabId);
  void CheckTitleId(const nlohmann::json& request) const;
  int64_t StatisticVersion(const std::string& statistic) const;
  nlohmann::json LeaderboardReply(const std::string& statistic, int64_t version, int64_t start, int64_t count);

  nlohmann::json LoginWithPlayFab(const nlohmann::json& request, const Caller& caller);
  nlohmann::json LoginWithGoogleAccount(const nlohmann::json& request, const Caller& caller);
  nlohmann::json RegisterPlayFabUser(const nlohmann::json& request, const Caller& caller);
  nlohmann::json UpdateUserTitleDisplayName(const nlohmann::json& request, const Caller& caller);
  nlohmann::json ExecuteCloudScript(const nlohmann::json& request, const Caller& caller);
  nlohmann::json GetTitleData(const nlohmann::json& request, const Caller& caller);
  nlohmann::json GetLeaderboard(const nlohmann::json& request, const Caller& caller);
  nlohmann::json GetLeaderboardAroundPlayer(const nlohmann::json& request, const Caller& caller);
  nlohmann::json UpdatePlayerStatistics(const nlohmann::json& request, const Caller& caller);

  Storage& storage;
  const Clock& clock;
  ServerOptions options;
  PasswordHasher hasher;
  std::map<std::string, Entry> operations;
  std::atomic<int64_t> lastSessionSweep{0};
};

}  // namespace cryptmoor::server
