/*
 * Turns each call into a JSON request, hands it to the worker and brings the outcome back as one
 * callback on the queue. Send is the shared path: it checks the address and the ticket on the
 * caller's thread; on the worker, ParseEnvelope then separates data from errors and the call's own
 * lambda reads the data into a result. Login and registration store the session ticket there,
 * under the session's mutex, and later calls copy it when they are made. The queue is held by
 * reference and must outlive the client.
 */
#include "platform/backend/BackendClient.h"

#include <algorithm>
#include <cstring>

#include <spdlog/spdlog.h>

#include "platform/backend/BackendAddress.h"
#include "platform/backend/HttpWorker.h"
#include "platform/backend/MainThreadQueue.h"

namespace cryptmoor::platform {
namespace {

using nlohmann::json;

// A ticket goes back out in a header: anything but visible ASCII could split that header.
bool IsUsableTicket(const std::string& ticket) {
  // Codes 33 to 126 pass, so a space, a line break or a byte above ASCII is refused.
  return !ticket.empty() && ticket.size() <= 1024 &&
         std::all_of(ticket.begin(), ticket.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

BackendError InvalidResponse(long status, const std::string& why) {
  return BackendError{status, "InvalidResponse", 0,
                      "The online service sent an answer the game cannot read (" + why + ")."};
}

// The answer's data on success; otherwise fills `error` from the service's envelope (or from what went wrong).
std::optional<json> ParseEnvelope(const HttpAnswer& answer, BackendError& error) {
  // Reported with status 0 even when a status had already arrived, for example when the body
  // outgrew the size limit.
  if (!answer.transportError.empty()) {
    error = BackendError{0, "ConnectionError", 0, "Could not reach the online service: " + answer.transportError};
    return std::nullopt;
  }
  // The last argument turns exceptions off: broken JSON comes back as a discarded value.
  json envelope = json::parse(answer.body, nullptr, false);
  if (envelope.is_discarded() || !envelope.is_object()) {
    error = InvalidResponse(answer.status, "not a JSON object");
    // For a 502 with an HTML page, say, the status tells the player more than the parse failure
    // does. The error name stays InvalidResponse.
    if (answer.status != 200)
      error.errorMessage = "The online service answered with HTTP " + std::to_string(answer.status) + ".";
    return std::nullopt;
  }
  // Success needs both the HTTP status and the envelope's own code to be 200; anything else is
  // read as an error below.
  if (answer.status == 200 && envelope.value("code", 0) == 200) {
    auto data = envelope.find("data");
    // Not an error here: a call that needs a field fails when it reads it.
    if (data == envelope.end()) return json::object();
    if (!data->is_object()) {
      error = InvalidResponse(answer.status, "data is not an object");
      return std::nullopt;
    }
    return *data;
  }
  error.httpStatus = answer.status;
  // A missing field or one that is not a string reads as empty, and the fallbacks below then fill
  // it, so the name and message are never blank.
  auto text = [&](const char* key) {
    auto it = envelope.find(key);
    return it != envelope.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  error.error = text("error");
  auto code = envelope.find("errorCode");
  error.errorCode = code != envelope.end() && code->is_number_integer() ? code->get<int>() : 0;
  error.errorMessage = text("errorMessage");
  if (error.error.empty()) error.error = "ServiceError";
  if (error.errorMessage.empty())
    error.errorMessage = "The online service answered with HTTP " + std::to_string(answer.status) + ".";
  return std::nullopt;
}

// Overwrites the text in place through a reference; get<std::string>() would return a copy and
// leave the original untouched. A request without a password is left as it is.
void WipePassword(json& request) {
  auto it = request.find("Password");
  if (it != request.end() && it->is_string()) {
    auto& text = it->get_ref<std::string&>();
    explicit_bzero(text.data(), text.size());
  }
}

LeaderboardResult ReadLeaderboard(const json& data) {
  LeaderboardResult result;
  // A missing required field or a wrong type throws, and Send turns that into an error, so one bad
  // row fails the whole board. Only the display name may be absent.
  for (const json& row : data.at("Leaderboard")) {
    LeaderboardEntry entry;
    entry.playFabId = row.at("PlayFabId").get<std::string>();
    auto name = row.find("DisplayName");
    if (name != row.end() && name->is_string()) entry.displayName = name->get<std::string>();
    entry.statValue = row.at("StatValue").get<int32_t>();
    entry.position = row.at("Position").get<int32_t>();
    result.entries.push_back(std::move(entry));
  }
  result.version = data.value("Version", int64_t{0});
  return result;
}

// Packs a result to be carried to the main thread. The returned function is not empty even when
// onSuccess is, which matters because Send takes an empty one for a failure.
template <typename T>
std::function<void()> Deliver(const BackendClient::OnSuccess<T>& onSuccess, T value) {
  return [onSuccess, value = std::move(value)] {
    if (onSuccess) onSuccess(value);
  };
}

}  // namespace

BackendClient::BackendClient(BackendSettings settingsIn, MainThreadQueue& queueIn)
    : settings(std::move(settingsIn)), queue(queueIn), session(std::make_shared<Session>()) {
  std::string why;
  // Reads the member, since the parameter has been moved from.
  baseUrl = BackendAddress::Resolve(settings, &why);
  if (!baseUrl) spdlog::error("backend: settings refused: {}", why);
  worker = std::make_unique<HttpWorker>(settings);
}

// Defined here because the header only declares HttpWorker, and unique_ptr needs the full type to
// delete it.
BackendClient::~BackendClient() = default;

bool BackendClient::IsClientLoggedIn() const {
  std::lock_guard lock(session->mutex);
  return !session->ticket.empty();
}

// Overwrites first, as clear alone may leave the characters in memory. Requests already submitted
// carry their own copy of the ticket and still go out, and a login still under way stores a new
// one when it succeeds.
void BackendClient::ForgetSession() {
  std::lock_guard lock(session->mutex);
  explicit_bzero(session->ticket.data(), session->ticket.size());
  session->ticket.clear();
}

// Posts instead of calling, so a failure found at once still reaches the caller through the queue
// like any other.
void BackendClient::Fail(OnError onError, BackendError error) {
  queue.Post([onError = std::move(onError), error = std::move(error)] {
    if (onError) onError(error);
  });
}

void BackendClient::Send(const std::string& operation, json request, bool needsSession,
                         std::function<std::function<void()>(const json& data)> onData, OnError onError) {
  if (!baseUrl) {
    WipePassword(request);
    Fail(std::move(onError), BackendError{0, "InvalidSettings", 0, "The online service is not configured."});
    return;
  }
  std::string ticket;
  if (needsSession) {
    // Copied when the call is made: a first call issued right after a login, before its answer has
    // arrived, fails with NotLoggedIn and does not wait.
    std::lock_guard lock(session->mutex);
    ticket = session->ticket;
  }
  if (needsSession && ticket.empty()) {
    Fail(std::move(onError), BackendError{0, "NotLoggedIn", 0, "Sign in first."});
    return;
  }
  // Must come before the wipe, or a blanked password would be sent. The wipe clears the JSON copy;
  // the worker overwrites the serialized body after the request.
  HttpPost post{*baseUrl + "/Client/" + operation, request.dump(), ticket};
  WipePassword(request);

  // The job shares ownership of the session and holds the queue by address; it does not touch the
  // client itself.
  auto state = session;
  auto* target = &queue;
  worker->Submit(std::move(post), [operation, state, target, onData = std::move(onData), onError = std::move(onError),
                                   sent = std::move(ticket)](HttpAnswer answer) {
    BackendError error;
    std::optional<json> data = ParseEnvelope(answer, error);
    std::function<void()> deliver;
    if (data) {
      // Missing fields, wrong types and unusable tickets arrive as exceptions. One that escaped
      // the worker thread would end the program; caught here, it leaves deliver empty and so leads
      // to the error path.
      try {
        deliver = onData(*data);
      } catch (const std::exception& e) {
        error = InvalidResponse(answer.status, e.what());
      }
    }
    if (deliver) {
      spdlog::debug("backend: {} succeeded", operation);
      target->Post(std::move(deliver));
      return;
    }
    if (error.error == "NotAuthenticated" && !sent.empty()) {
      // The server no longer knows this ticket (expired or revoked): the player must sign in again.
      std::lock_guard lock(state->mutex);
      // A new login may have replaced the ticket meanwhile. If this request went out with A and
      // the session now holds B, the refusal of A must leave B in place.
      if (state->ticket == sent) state->ticket.clear();
    }
    spdlog::info("backend: {} failed: {} (HTTP {})", operation, error.error, error.httpStatus);
    target->Post([onError, error] {
      if (onError) onError(error);
    });
  });
}

void BackendClient::LoginWithPlayFab(const std::string& username, const std::string& password,
                                     OnSuccess<LoginResult> onSuccess, OnError onError) {
  json request = {{"TitleId", settings.titleId}, {"Username", username}, {"Password", password}};
  SendLogin("LoginWithPlayFab", std::move(request), std::move(onSuccess), std::move(onError));
}

void BackendClient::LoginWithGoogleAccount(const std::string& serverAuthCode, bool createAccount,
                                           OnSuccess<LoginResult> onSuccess, OnError onError) {
  json request = {
      {"TitleId", settings.titleId}, {"ServerAuthCode", serverAuthCode}, {"CreateAccount", createAccount}};
  SendLogin("LoginWithGoogleAccount", std::move(request), std::move(onSuccess), std::move(onError));
}

void BackendClient::SendLogin(const std::string& operation, json request, OnSuccess<LoginResult> onSuccess,
                              OnError onError) {
  auto state = session;
  Send(
      operation, std::move(request), false,
      [state, onSuccess](const json& data) {
        std::string ticket = data.at("SessionTicket").get<std::string>();
        if (!IsUsableTicket(ticket)) throw std::runtime_error("unusable session ticket");
        // The player's id is read before the ticket is stored, so an answer without it throws and
        // leaves the session unchanged. The ticket is stored before the callback is posted, so
        // onSuccess can make signed-in calls straight away.
        LoginResult result{data.at("PlayFabId").get<std::string>(), data.value("NewlyCreated", false)};
        std::lock_guard lock(state->mutex);
        state->ticket = std::move(ticket);
        return Deliver(onSuccess, std::move(result));
      },
      std::move(onError));
}

void BackendClient::RegisterPlayFabUser(const std::string& username, const std::string& displayName,
                                        const std::string& password, OnSuccess<RegisterResult> onSuccess,
                                        OnError onError) {
  json request = {{"TitleId", settings.titleId},
                  {"Username", username},
                  {"DisplayName", displayName},
                  {"Password", password},
                  {"RequireBothUsernameAndEmail", false}};
  auto state = session;
  Send(
      "RegisterPlayFabUser", std::move(request), false,
      [state, onSuccess](const json& data) {
        RegisterResult result{data.at("PlayFabId").get<std::string>(), data.value("Username", std::string())};
        auto ticket = data.find("SessionTicket");
        // Registration without a ticket still succeeds, and a ticket already held then stays.
        if (ticket != data.end()) {
          std::string value = ticket->get<std::string>();
          if (!IsUsableTicket(value)) throw std::runtime_error("unusable session ticket");
          std::lock_guard lock(state->mutex);
          state->ticket = std::move(value);
        }
        return Deliver(onSuccess, std::move(result));
      },
      std::move(onError));
}

void BackendClient::UpdateUserTitleDisplayName(const std::string& displayName, OnSuccess<std::string> onSuccess,
                                               OnError onError) {
  Send(
      "UpdateUserTitleDisplayName", json{{"DisplayName", displayName}}, true,
      [onSuccess](const json& data) { return Deliver(onSuccess, data.at("DisplayName").get<std::string>()); },
      std::move(onError));
}

void BackendClient::ExecuteCloudScript(const std::string& functionName, const std::optional<json>& functionParameter,
                                       OnSuccess<CloudScriptResult> onSuccess, OnError onError) {
  json request = {{"FunctionName", functionName}};
  // Without a parameter the key is left out, not sent as null.
  if (functionParameter) request["FunctionParameter"] = *functionParameter;
  Send(
      "ExecuteCloudScript", std::move(request), true,
      [onSuccess](const json& data) {
        CloudScriptResult result;
        result.functionName = data.value("FunctionName", std::string());
        result.functionResult = data.value("FunctionResult", json());
        auto error = data.find("Error");
        // A function that failed on the server still arrives through onSuccess, so callers must
        // look at error. An explicit null counts as no error.
        if (error != data.end() && !error->is_null()) result.error = *error;
        return Deliver(onSuccess, std::move(result));
      },
      std::move(onError));
}

void BackendClient::GetTitleData(const std::vector<std::string>& keys, OnSuccess<TitleData> onSuccess,
                                 OnError onError) {
  Send(
      "GetTitleData", json{{"Keys", keys}}, true,
      [onSuccess](const json& data) {
        TitleData result;
        auto values = data.find("Data");
        // The map takes only strings, so a single value of another type fails the whole answer;
        // without Data the result is an empty map.
        if (values != data.end()) result = values->get<TitleData>();
        return Deliver(onSuccess, std::move(result));
      },
      std::move(onError));
}

void BackendClient::GetLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                                   OnSuccess<LeaderboardResult> onSuccess, OnError onError) {
  json request = {
      {"StatisticName", statisticName}, {"StartPosition", startPosition}, {"MaxResultsCount", maxResultsCount}};
  Send(
      "GetLeaderboard", std::move(request), true,
      [onSuccess](const json& data) { return Deliver(onSuccess, ReadLeaderboard(data)); }, std::move(onError));
}

void BackendClient::GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                               const std::optional<std::string>& playFabId,
                                               OnSuccess<LeaderboardResult> onSuccess, OnError onError) {
  json request = {{"StatisticName", statisticName}, {"MaxResultsCount", maxResultsCount}};
  if (playFabId) request["PlayFabId"] = *playFabId;
  Send(
      "GetLeaderboardAroundPlayer", std::move(request), true,
      [onSuccess](const json& data) { return Deliver(onSuccess, ReadLeaderboard(data)); }, std::move(onError));
}

void BackendClient::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, OnSuccess<Empty> onSuccess,
                                           OnError onError) {
  // Made an array from the start, so that no statistics go out as [] and not as null.
  json list = json::array();
  for (const auto& statistic : statistics) {
    list.push_back({{"StatisticName", statistic.statisticName}, {"Value", statistic.value}});
  }
  Send(
      "UpdatePlayerStatistics", json{{"Statistics", std::move(list)}}, true,
      [onSuccess](const json&) { return Deliver(onSuccess, Empty{}); }, std::move(onError));
}

}  // namespace cryptmoor::platform
