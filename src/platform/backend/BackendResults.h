/*
 * Plain values that the client reads from the service's answers and hands to success callbacks,
 * except StatisticUpdate, which goes the other way, into a request.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cryptmoor::platform {

struct LoginResult {
  std::string playFabId;
  bool newlyCreated = false;
};

struct RegisterResult {
  std::string playFabId;
  // Empty when the answer carried none.
  std::string username;
};

struct CloudScriptResult {
  std::string functionName;
  // Null when the answer has no result.
  nlohmann::json functionResult;
  // Present when the function itself failed on the server.
  std::optional<nlohmann::json> error;
};

using TitleData = std::map<std::string, std::string>;

struct LeaderboardEntry {
  std::string playFabId;
  // Empty when the row has no name.
  std::string displayName;
  int32_t statValue = 0;
  int32_t position = 0;  // 0-based
};

struct LeaderboardResult {
  std::vector<LeaderboardEntry> entries;
  int64_t version = 0;
};

struct StatisticUpdate {
  std::string statisticName;
  int32_t value = 0;
};

}  // namespace cryptmoor::platform
