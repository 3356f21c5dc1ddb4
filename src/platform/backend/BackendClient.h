#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendError.h"
#include "platform/backend/BackendResults.h"
#include "platform/backend/BackendSettings.h"

namespace cryptmoor::platform {

class HttpWorker;
class MainThreadQueue;

// The game's client of the backend service. Every call returns at once; the request runs on a worker
// thread and exactly one of the two callbacks later runs on the main thread, from queue.PumpCallbacks().
// A callback may be empty. Calls are sent in the order they were made.
class BackendClient {
 public:
  template <typename T>
  using OnSuccess = std::function<void(const T&)>;
  using OnError = std::function<void(const BackendError&)>;
  struct Empty {};

  BackendClient(BackendSettings settings, MainThreadQueue& queue);
  ~BackendClient();
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;

  // The password is sent once with this request and not kept anywhere.
  void LoginWithPlayFab(const std::string& username, const std::string& password, OnSuccess<LoginResult> onSuccess,
                        OnError onError);
  void LoginWithGoogleAccount(const std::string& serverAuthCode, bool createAccount, OnSuccess<LoginResult> onSuccess,
                              OnError onError);
  void RegisterPlayFabUser(const std::string& username, const std::string& displayName, const std::string& password,
                           OnSuccess<RegisterResult> onSuccess, OnError onError);
  void UpdateUserTitleDisplayName(const std::string& displayName, OnSuccess<std::string> onSuccess, OnError onError);
  void ExecuteCloudScript(const std::string& functionName, const std::optional<nlohmann::json>& functionParameter,
                          OnSuccess<CloudScriptResult> onSuccess, OnError onError);
  void GetTitleData(const std::vector<std::string>& keys, OnSuccess<TitleData> onSuccess, OnError onError);
  void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                      OnSuccess<LeaderboardResult> onSuccess, OnError onError);
  void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                  const std::optional<std::string>& playFabId, OnSuccess<LeaderboardResult> onSuccess,
                                  OnError onError);
  void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, OnSuccess<Empty> onSuccess,
                              OnError onError);

  // True while the client holds a session ticket: from a successful login or registration until the
  // server refuses the ticket or ForgetSession is called.
  bool IsClientLoggedIn() const;
  void ForgetSession();

  // Nullopt when the settings were refused (the reason is logged once, and every call then fails).
  const std::optional<std::string>& BaseUrl() const { return baseUrl; }

 private:
  struct Session {
    mutable std::mutex mutex;
    std::string ticket;
  };
  using Parse = std::function<void(const nlohmann::json& data)>;

  // Sends `request` to /Client/<operation>. On a 200 envelope `onData` runs on the worker with the answer's
  // data and returns the callback to post; a data shape it cannot read becomes an InvalidResponse error.
  void Send(const std::string& operation, nlohmann::json request, bool needsSession,
            std::function<std::function<void()>(const nlohmann::json& data)> onData, OnError onError);
  // Both logins answer the same way: the held ticket is replaced and the player's id handed on.
  void SendLogin(const std::string& operation, nlohmann::json request, OnSuccess<LoginResult> onSuccess,
                 OnError onError);
  void Fail(OnError onError, BackendError error);

  BackendSettings settings;
  std::optional<std::string> baseUrl;
  MainThreadQueue& queue;
  std::shared_ptr<Session> session;
  // Last member: it is destroyed (and its thread joined) before anything its jobs might touch.
  std::unique_ptr<HttpWorker> worker;
};

}  // namespace cryptmoor::platform
