/*
 * Runs one backend call at a time through a table of named operations: Handle finds the entry,
 * parses the JSON body, turns the session ticket into an account id when the entry needs one, runs
 * the method and wraps its result. Methods refuse a call by throwing ApiError, and Handle is the
 * one place that turns exceptions into error replies. Accounts, sessions, counted events and
 * scores live in Storage; the service itself keeps little more than its options, the hasher and
 * the time of the last sweep. Sign-in and registration reserve an event before the slow hash and
 * cancel it when it should not count.
 */
#include "server/BackendService.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "server/ApiError.h"
#include "server/ClientAddress.h"
#include "server/Clock.h"
#include "server/Names.h"
#include "server/RequestFields.h"
#include "server/SecureRandom.h"
#include "server/Storage.h"
#include "server/StorageError.h"

namespace cryptmoor::server {
namespace {

using nlohmann::json;

constexpr std::size_t MIN_USERNAME = 3;
constexpr std::size_t MAX_USERNAME = 20;
constexpr std::size_t MIN_PASSWORD = 6;
constexpr std::size_t MAX_PASSWORD = 100;
constexpr std::size_t MIN_DISPLAY_NAME = 3;
constexpr std::size_t MAX_DISPLAY_NAME = 25;
// Cap for text that is only looked up or compared, so a sign-in name may be longer than
// registration would accept.
constexpr std::size_t MAX_NAME_FIELD = 100;
constexpr std::size_t MAX_STATISTICS_PER_UPDATE = 25;
constexpr int64_t SECONDS_PER_DAY = 86400;
// A run's score, the only value the game posts.
constexpr int64_t MIN_SCORE = 0;
constexpr int64_t MAX_SCORE = 100;

json Success(json data) {
  return json{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
}

// Fills the body's "status" field. A status without a case here reaches the client as plain
// "Error".
const char* StatusText(int httpStatus) {
  switch (httpStatus) {
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 408: return "RequestTimeout";
    case 413: return "PayloadTooLarge";
    case 429: return "TooManyRequests";
    case 431: return "RequestHeaderFieldsTooLarge";
    case 500: return "InternalServerError";
    case 501: return "NotImplemented";
    case 503: return "ServiceUnavailable";
    case 505: return "HTTPVersionNotSupported";
    default: return "Error";
  }
}

}  // namespace

// The hasher reads its costs from the member options, because optionsIn has been moved from by
// then. This relies on the header declaring options before hasher.
BackendService::BackendService(Storage& storageIn, const Clock& clockIn, ServerOptions optionsIn)
    : storage(storageIn),
      clock(clockIn),
      options(std::move(optionsIn)),
      hasher(options.argonOpsLimit, options.argonMemLimitBytes, options.hashThreads) {
  SecureRandom::Init();
  // Turns a member function into a table entry. The closures capture this, so the table is good
  // only for this very object.
  auto bind = [this](json (BackendService::*method)(const json&, const Caller&)) {
    return [this, method](const json& request, const Caller& caller) { return (this->*method)(request, caller); };
  };
  // The flag is needsSession. Calls marked false run with an empty caller.playFabId, so a method
  // that reads the caller's id must be listed with true.
  operations = {
      {"LoginWithPlayFab", {false, bind(&BackendService::LoginWithPlayFab)}},
      {"LoginWithGoogleAccount", {false, bind(&BackendService::LoginWithGoogleAccount)}},
      {"RegisterPlayFabUser", {false, bind(&BackendService::RegisterPlayFabUser)}},
      {"UpdateUserTitleDisplayName", {true, bind(&BackendService::UpdateUserTitleDisplayName)}},
      {"ExecuteCloudScript", {true, bind(&BackendService::ExecuteCloudScript)}},
      {"GetTitleData", {true, bind(&BackendService::GetTitleData)}},
      {"GetLeaderboard", {true, bind(&BackendService::GetLeaderboard)}},
      {"GetLeaderboardAroundPlayer", {true, bind(&BackendService::GetLeaderboardAroundPlayer)}},
      {"UpdatePlayerStatistics", {true, bind(&BackendService::UpdatePlayerStatistics)}},
  };
}

// Matched by name, apart from the table: another operation that starts to hash passwords has to be
// added here too.
bool BackendService::IsCostly(const std::string& operation) {
  return operation == "LoginWithPlayFab" || operation == "RegisterPlayFabUser";
}

// Rounds down on both sides of 1970, where plain division would round towards zero. 86399 gives
// day 0 and 86400 day 1; -1 gives -(86400 / 86400) = -1, and -86401 gives -(172800 / 86400) = -2.
int64_t BackendService::UtcDay(int64_t seconds) {
  return seconds >= 0 ? seconds / SECONDS_PER_DAY : -((-seconds + SECONDS_PER_DAY - 1) / SECONDS_PER_DAY);
}

BackendService::Reply BackendService::ErrorReply(int httpStatus, const std::string& error, int errorCode,
                                                 const std::string& message) {
  return Reply{httpStatus, json{{"code", httpStatus},
                                {"status", StatusText(httpStatus)},
                                {"error", error},
                                {"errorCode", errorCode},
                                {"errorMessage", message}}};
}

// The checks go from cheap to costly: name, size, JSON, and only then the storage lookup for the
// session. A malformed body is therefore reported as such even when the ticket is bad as well.
BackendService::Reply BackendService::Handle(const std::string& operation, const std::string& body,
                                             const std::string& sessionTicket, const std::string& clientAddress) {
  try {
    auto entry = operations.find(operation);
    if (entry == operations.end()) throw ApiError::ApiNotFound("There is no operation named '" + operation + "'.");
    if (body.size() > options.maxBodyBytes) throw ApiError::RequestTooLarge("The request is too large.");
    // The false turns parse exceptions off: bad JSON gives a discarded value and becomes a client
    // error, instead of falling into the std::exception branch as an internal one.
    json request = json::parse(body, nullptr, false);
    if (request.is_discarded()) throw ApiError::InvalidRequest("The request body is not valid JSON.");
    if (!request.is_object()) throw ApiError::InvalidRequest("The request body must be a JSON object.");
    // The id comes from the session, not from the body, so a method that writes under
    // caller.playFabId cannot be pointed at another account by the request.
    Caller caller{entry->second.needsSession ? Authenticate(sessionTicket) : std::string(), clientAddress};
    return Reply{200, Success(entry->second.run(request, caller))};
  } catch (const ApiError& e) {
    return ErrorReply(e.httpStatus, e.error, e.errorCode, e.what());
  } catch (const std::exception& e) {
    // The details stay in the server's log; the client learns only that it was our fault.
    spdlog::error("{} failed: {}", operation, e.what());
    ApiError internal = ApiError::Internal();
    return ErrorReply(internal.httpStatus, internal.error, internal.errorCode, internal.what());
  }
}

std::string BackendService::Authenticate(const std::string& sessionTicket) {
  // The length is bounded before hashing, so an oversized header costs one comparison; 256
  // characters still pass.
  if (sessionTicket.empty() || sessionTicket.size() > 256) {
    throw ApiError::NotAuthenticated("This call needs a session ticket; sign in first.");
  }
  auto account = storage.FindSession(SecureRandom::HashTicket(sessionTicket), clock.NowSeconds());
  if (!account) throw ApiError::NotAuthenticated("The session ticket is not valid or has expired; sign in again.");
  return *account;
}

// Creates the ticket and stores only its hash, the form Authenticate looks up. The plain ticket
// exists only in this reply and cannot be recovered from storage later.
json BackendService::NewSession(const std::string& playFabId) {
  int64_t now = clock.NowSeconds();
  int64_t last = lastSessionSweep.load();
  // At most one sweep an hour. When several sign-ins see the same old time, only the thread whose
  // exchange succeeds deletes, and the rest carry on. The field starts at 0, so the first sign-in
  // after a start sweeps too.
  if (now - last >= 3600 && lastSessionSweep.compare_exchange_strong(last, now)) {
    storage.DeleteExpiredSessions(now);
    storage.DeleteExpiredEvents(now);
  }
  std::string ticket = SecureRandom::NewSessionTicket();
  storage.CreateSession(SecureRandom::HashTicket(ticket), playFabId, now + options.sessionLifetimeSeconds);
  return json{{"SessionTicket", ticket}, {"PlayFabId", playFabId}};
}

// An exact comparison, used by the calls that run without a session; the others rely on the
// ticket.
void BackendService::CheckTitleId(const json& request) const {
  std::string titleId = RequestFields(request).String("TitleId", 1, MAX_NAME_FIELD);
  if (titleId != options.titleId)
    throw ApiError::InvalidTitleId("This server does not serve the title '" + titleId + "'.");
}

// An exact match under the current key wins, then an exact match under the kept legacy key.
// Failing both, the account under the current key is returned although its spelling differs. An
// empty result means that neither lookup had an account to give.
std::optional<Account> BackendService::FindAccount(const std::string& typedName) {
  std::string name = names::Trim(typedName);
  auto account = storage.FindAccountByUsernameKey(names::UsernameKey(name));
  if (account && account->username == name) return account;
  // An account that met an older one's skeleton when names got compared by skeleton kept its old key:
  // it signs in with exactly the name it registered.
  auto kept = storage.FindAccountByUsernameKey(names::KeptLegacyKey(names::LegacyUsernameKey(name)));
  if (kept && kept->username == name) return kept;
  return account;
}

json BackendService::LoginWithPlayFab(const json& request, const Caller& caller) {
  RequestFields fields(request);
  CheckTitleId(request);
  // Lengths are not checked here: a name that could never register simply is not found.
  std::string username = fields.String("Username", 1, MAX_NAME_FIELD);
  std::string password = fields.String("Password", 1, MAX_PASSWORD);
  std::string address = LimitAddress(caller.address);
  // Joins address and name key, so failures from one address do not lock the account for others,
  // and spellings with the same key share one counter. The name is trimmed here as in FindAccount.
  std::string pairKey = "login-account:" + address + "|" + names::UsernameKey(names::Trim(username));
  int64_t now = clock.NowSeconds();
  // The attempt is counted before the password is checked, so concurrent guesses cannot all slip under
  // the limit while the slow hash runs; a right password takes its attempt back.
  auto attempt = storage.ReserveEvent(
      {{pairKey, options.loginFailuresPerAccount, options.loginWindowSeconds},
       {"login-address:" + address, options.loginFailuresPerAddress, options.loginWindowSeconds}},
      now);
  // One of the two limits is used up. The password is not looked at, so even a right one is
  // refused here.
  if (!attempt) throw ApiError::RequestLimitExceeded("Too many failed sign-ins. Wait a few minutes and try again.");
  std::optional<Account> account;
  bool right = false;
  try {
    account = FindAccount(username);
    right = account && hasher.Verify(account->passwordHash, password);
  } catch (...) {
    storage.CancelEvent(*attempt);  // our failure, not the caller's
    throw;
  }
  if (!account) throw ApiError::AccountNotFound("No account has this user name.");
  if (!right) {
    spdlog::info("failed sign-in for account {}", account->playFabId);
    throw ApiError::InvalidUsernameOrPassword("The user name or password is wrong.");
  }
  // Takes this attempt back, then drops the earlier failures of this address and name. Earlier
  // failures under the address key stay, so signing in to one account does not wipe the count of
  // guesses at others.
  storage.CancelEvent(*attempt);
  storage.ForgetEvents(pairKey);
  json data = NewSession(account->playFabId);
  data["NewlyCreated"] = false;
  return data;
}

// Being in the table, the call gets this explanation rather than the unknown operation error; a
// wrong title is still reported first.
json BackendService::LoginWithGoogleAccount(const json& request, const Caller&) {
  CheckTitleId(request);
  throw ApiError::NotAvailableOnThisServer(
      "Google sign-in is not available on this server. Sign in with a user name and password.");
}

// The reservation is kept once the account exists and cancelled when hashing or storing throws or
// the name turns out to be taken, so the limit counts created accounts rather than tries.
json BackendService::RegisterPlayFabUser(const json& request, const Caller& caller) {
  RequestFields fields(request);
  CheckTitleId(request);
  std::string username = fields.Name("Username", MIN_USERNAME, MAX_USERNAME);
  std::string password = fields.String("Password", MIN_PASSWORD, MAX_PASSWORD);
  // The user name always fits as a fallback: its limits of 3 to 20 lie within the 3 to 25 of a
  // display name.
  std::string displayName = fields.OptionalName("DisplayName", MIN_DISPLAY_NAME, MAX_DISPLAY_NAME).value_or(username);
  if (fields.OptionalBool("RequireBothUsernameAndEmail", false)) {
    throw ApiError::InvalidParams(
        "This server keeps no e-mail addresses; 'RequireBothUsernameAndEmail' must be false.");
  }
  // The password hash stays empty until the reservation is held, because hashing is the expensive
  // step.
  Account account{SecureRandom::NewPlayFabId(), username, names::UsernameKey(username), displayName, {}};
  // A name can pass the length check and still reduce to an empty key. Without this check all such
  // names would compete for that one key.
  if (account.usernameKey.empty()) throw ApiError::InvalidParams("'Username' must hold letters or digits.");
  // Checked first so a taken name costs no hashing and no registration; the database still decides a race.
  if (storage.FindAccountByUsernameKey(account.usernameKey)) {
    throw ApiError::UsernameNotAvailable("This user name is already taken.");
  }
  auto registration = storage.ReserveEvent({{"register-address:" + LimitAddress(caller.address),
                                             options.registrationsPerAddress, options.registrationWindowSeconds}},
                                           clock.NowSeconds());
  if (!registration) {
    throw ApiError::RequestLimitExceeded("Too many new accounts from this address. Try again later.");
  }
  bool created = false;
  try {
    account.passwordHash = hasher.Hash(password);
    created = storage.CreateAccount(account, clock.NowSeconds());
  } catch (...) {
    storage.CancelEvent(*registration);
    throw;
  }
  // Two registrations can both pass the lookup above; the one that loses gets false here and its
  // reservation back.
  if (!created) {
    storage.CancelEvent(*registration);
    throw ApiError::UsernameNotAvailable("This user name is already taken.");
  }
  spdlog::info("registered account {}", account.playFabId);
  json data = NewSession(account.playFabId);
  data["Username"] = username;
  return data;
}

json BackendService::UpdateUserTitleDisplayName(const json& request, const Caller& caller) {
  std::string displayName = RequestFields(request).Name("DisplayName", MIN_DISPLAY_NAME, MAX_DISPLAY_NAME);
  storage.SetDisplayName(caller.playFabId, displayName);
  return json{{"DisplayName", displayName}};
}

json BackendService::ExecuteCloudScript(const json& request, const Caller& caller) {
  std::string name = RequestFields(request).String("FunctionName", 1, MAX_NAME_FIELD);
  int64_t now = clock.NowSeconds();
  // Day and timestamp come from one clock reading, so a start around midnight cannot be filed
  // under one day and stamped with the next.
  int64_t today = UtcDay(now);
  json result;
  if (name == "isDailyChallengeAvailable") {
    // The game gets the texts "true" and "false", not JSON booleans. A recorded start means the
    // challenge is no longer available today.
    result = json{{"messageValue", storage.HasDailyStart(caller.playFabId, today) ? "false" : "true"}};
  } else if (name == "startDailyChallenge") {
    bool first = storage.RecordDailyStart(caller.playFabId, today, now);
    result = json{{"messageValue", first ? "true" : "false"}};
  } else {
    // The hosted service reports a missing function inside a successful answer, not as an HTTP error.
    return json{
        {"FunctionName", name},
        {"Error", {{"Error", "CloudScriptNotFound"}, {"Message", "No function named '" + name + "' exists."}}}};
  }
  return json{{"FunctionName", name}, {"FunctionResult", std::move(result)}};
}

json BackendService::GetTitleData(const json& request, const Caller&) {
  auto keys = RequestFields(request).OptionalStringList("Keys", 100, MAX_NAME_FIELD);
  // A missing list and an empty one both mean every key. Unknown keys are left out without an
  // error.
  bool all = !keys || keys->empty();
  json data = json::object();
  if (all || std::find(keys->begin(), keys->end(), DAILY_SEED_KEY) != keys->end()) {
    // The fresh seed is only an offer for a day that has none yet. The reply uses what storage
    // returns, so players share the seed of the UTC day.
    int64_t seed = storage.GetOrCreateDailySeed(UtcDay(clock.NowSeconds()), SecureRandom::NewDailySeed());
    data[DAILY_SEED_KEY] = std::to_string(seed);
  }
  return json{{"Data", std::move(data)}};
}

// Also the check of the name, since any other one throws. The daily board gets a new version each
// UTC day and so starts empty without deleting anything: at second 172800 the version is 2.
int64_t BackendService::StatisticVersion(const std::string& statistic) const {
  if (statistic == DAILY_STATISTIC) return UtcDay(clock.NowSeconds());
  if (statistic == GLOBAL_STATISTIC) return 0;
  throw ApiError::InvalidParams("There is no statistic named '" + statistic + "'.");
}

// Expects start and count already bounded by the caller. Fewer rows than asked for, or none, is a
// normal answer.
json BackendService::LeaderboardReply(const std::string& statistic, int64_t version, int64_t start, int64_t count) {
  json rows = json::array();
  for (const auto& row : storage.GetLeaderboard(statistic, version, start, count)) {
    rows.push_back({{"PlayFabId", row.playFabId},
                    {"DisplayName", row.displayName},
                    {"StatValue", row.value},
                    {"Position", row.position}});
  }
  return json{{"Leaderboard", std::move(rows)}, {"Version", version}};
}

json BackendService::GetLeaderboard(const json& request, const Caller&) {
  RequestFields fields(request);
  std::string statistic = fields.String("StatisticName", 1, MAX_NAME_FIELD);
  int64_t start = fields.OptionalInt("StartPosition", 0, INT32_MAX).value_or(0);
  // A larger wish is cut down, not refused: 500 gives 100 rows.
  int64_t count = std::min<int64_t>(fields.Int("MaxResultsCount", 1, INT32_MAX), MAX_LEADERBOARD_RESULTS);
  return LeaderboardReply(statistic, StatisticVersion(statistic), start, count);
}

json BackendService::GetLeaderboardAroundPlayer(const json& request, const Caller& caller) {
  RequestFields fields(request);
  std::string statistic = fields.String("StatisticName", 1, MAX_NAME_FIELD);
  int64_t count =
      std::min<int64_t>(fields.OptionalInt("MaxResultsCount", 1, INT32_MAX).value_or(10), MAX_LEADERBOARD_RESULTS);
  std::string player = fields.OptionalString("PlayFabId", 1, MAX_NAME_FIELD).value_or(caller.playFabId);
  // Read once, so the queries below all see the same day's board even if midnight passes between
  // them.
  int64_t version = StatisticVersion(statistic);
  // A player without a score sees the top of the board.
  int64_t start = 0;
  if (auto position = storage.GetPosition(statistic, version, player)) {
    int64_t total = storage.CountEntries(statistic, version);
    // Centres the window on the player, then slides it back at the end of the board. With count
    // 10, position 50 and 52 entries, start is 45, but 45 + 10 passes 52, so it becomes 42. Near
    // the top, position 3 gives -2 and is raised to 0.
    start = std::max<int64_t>(0, *position - count / 2);
    if (start + count > total) start = std::max<int64_t>(0, total - count);
  }
  return LeaderboardReply(statistic, version, start, count);
}

json BackendService::UpdatePlayerStatistics(const json& request, const Caller& caller) {
  const json& list = RequestFields(request).Array("Statistics", 1, MAX_STATISTICS_PER_UPDATE);
  struct Update {
    std::string statistic;
    int64_t version;
    int64_t value;
  };
  std::vector<Update> updates;
  // Everything is checked before anything is written, so a bad entry leaves the board untouched.
  for (const json& item : list) {
    if (!item.is_object()) throw ApiError::InvalidParams("'Statistics' must be a list of objects.");
    RequestFields fields(item);
    std::string statistic = fields.String("StatisticName", 1, MAX_NAME_FIELD);
    int64_t value = fields.Int("Value", MIN_SCORE, MAX_SCORE);
    // StatisticVersion throws on an unknown name, so this line belongs to the checking pass.
    updates.push_back(Update{statistic, StatisticVersion(statistic), value});
  }
  // Repeated statistics are not merged; each entry is submitted on its own, in list order.
  for (const auto& update : updates)
    storage.SubmitBest(update.statistic, update.version, caller.playFabId, update.value);
  return json::object();
}

}  // namespace cryptmoor::server
