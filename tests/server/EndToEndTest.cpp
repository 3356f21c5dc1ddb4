// The server driven through the game's own client over loopback, as the game will use it.
#include <httplib.h>

#include "Harness.h"
#include "server/SecureRandom.h"

namespace cryptmoor::server::test {
namespace {

using platform::CloudScriptResult;
using platform::LeaderboardResult;
using platform::LoginResult;
using platform::RegisterResult;
using platform::StatisticUpdate;
using platform::TitleData;
using Empty = BackendClient::Empty;

// Short names for the two boards. The daily one starts afresh each UTC day, while the other keeps
// its scores.
const char* DAILY = BackendService::DAILY_STATISTIC;
const char* GLOBAL = BackendService::GLOBAL_STATISTIC;

// Passes the name for both name arguments, so the boards below can be compared with the names the
// players registered under.
Outcome<RegisterResult> Register(Backend& b, BackendClient& c, const std::string& name, const std::string& password) {
  return Await<RegisterResult>(b.queue,
                               [&](auto ok, auto fail) { c.RegisterPlayFabUser(name, name, password, ok, fail); });
}
Outcome<LoginResult> Login(Backend& b, BackendClient& c, const std::string& name, const std::string& password) {
  return Await<LoginResult>(b.queue, [&](auto ok, auto fail) { c.LoginWithPlayFab(name, password, ok, fail); });
}
// Folds answer and failure into one string: "true" or "false" from the script, "?" if the field is
// absent, or the error's name if the call failed. The field must be a JSON string, because
// json::value throws when the type differs from that of the default.
std::string Availability(Backend& b, BackendClient& c) {
  auto r = Await<CloudScriptResult>(b.queue, [&](auto ok, auto fail) {
    c.ExecuteCloudScript("isDailyChallengeAvailable", std::nullopt, ok, fail);
  });
  return r.value ? r.value->functionResult.value("messageValue", std::string("?")) : r.ErrorName();
}
Outcome<CloudScriptResult> StartDaily(Backend& b, BackendClient& c) {
  return Await<CloudScriptResult>(
      b.queue, [&](auto ok, auto fail) { c.ExecuteCloudScript("startDailyChallenge", std::nullopt, ok, fail); });
}
// Returns the seed as text, or the error's name when the key did not come back.
std::string Seed(Backend& b, BackendClient& c) {
  auto r = Await<TitleData>(b.queue, [&](auto ok, auto fail) { c.GetTitleData({"dailySeed"}, ok, fail); });
  return r.value && r.value->count("dailySeed") ? r.value->at("dailySeed") : r.ErrorName();
}
// Sends the score to both boards in one request, as two updates with the same value.
Outcome<Empty> Post(Backend& b, BackendClient& c, int score) {
  return Await<Empty>(b.queue, [&](auto ok, auto fail) {
    c.UpdatePlayerStatistics({StatisticUpdate{DAILY, score}, StatisticUpdate{GLOBAL, score}}, ok, fail);
  });
}
Outcome<LeaderboardResult> Top(Backend& b, BackendClient& c, const std::string& statistic, int start, int count) {
  return Await<LeaderboardResult>(b.queue,
                                  [&](auto ok, auto fail) { c.GetLeaderboard(statistic, start, count, ok, fail); });
}
// No player is named in the call. The window is then placed around the caller, as the test with
// "middle" shows.
Outcome<LeaderboardResult> Around(Backend& b, BackendClient& c, const std::string& statistic, int count) {
  return Await<LeaderboardResult>(
      b.queue, [&](auto ok, auto fail) { c.GetLeaderboardAroundPlayer(statistic, count, std::nullopt, ok, fail); });
}
// "name:value@position" for each entry, so a whole board compares in one line.
std::vector<std::string> Rows(const LeaderboardResult& board) {
  std::vector<std::string> rows;
  for (const auto& e : board.entries)
    rows.push_back(e.displayName + ":" + std::to_string(e.statValue) + "@" + std::to_string(e.position));
  return rows;
}

// Each test in this fixture runs once per storage kind, with a new backend every time, so accounts
// and scores do not carry over between tests.
class EndToEndTest : public testing::TestWithParam<StorageKind> {
 protected:
  void SetUp() override {
    // If the macro leaves SetUp early, the backend stays null. TearDown copes with that, as reset
    // on an empty pointer does nothing.
    SKIP_WITHOUT_POSTGRES(GetParam());
    backend = std::make_unique<Backend>(GetParam());
  }
  void TearDown() override {
    // The clients were made by the backend and answer through its queue, so they go before it.
    clients.clear();
    backend.reset();
  }
  // The vector holds pointers, so the returned reference stays valid when later clients make the
  // vector grow.
  BackendClient& NewClient() {
    clients.push_back(backend->NewClient());
    return *clients.back();
  }
  // A client that has registered `name` and holds its session.
  BackendClient& Player(const std::string& name) {
    BackendClient& c = NewClient();
    auto r = Register(*backend, c, name, "password1");
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a reference.
    EXPECT_TRUE(r.value) << name << ": " << r.ErrorName();
    return c;
  }

  std::unique_ptr<Backend> backend;
  std::vector<std::unique_ptr<BackendClient>> clients;
};

TEST_P(EndToEndTest, RegisterThenLoginAndTheRefusals) {
  BackendClient& c = NewClient();
  EXPECT_FALSE(c.IsClientLoggedIn());
  auto registered = Register(*backend, c, "Alice", "secret1");
  ASSERT_TRUE(registered.value) << registered.ErrorName();
  EXPECT_EQ(registered.value->username, "Alice");
  EXPECT_TRUE(c.IsClientLoggedIn()) << "registration signs in";

  // A second client signs in to the same account, which shows that the account lives on the server
  // and that registering was not what made this login work.
  BackendClient& other = NewClient();
  auto login = Login(*backend, other, "Alice", "secret1");
  ASSERT_TRUE(login.value) << login.ErrorName();
  EXPECT_EQ(login.value->playFabId, registered.value->playFabId);
  EXPECT_FALSE(login.value->newlyCreated);
  EXPECT_TRUE(other.IsClientLoggedIn());

  struct Case {
    const char* name;
    const char* password;
    bool registering;
    const char* error;
  };
  // The refused lengths sit just outside the limits: 2 and 21 characters for a name, 5 for a
  // password. "wrong12" is long enough, so it is refused for being wrong, not for its form. The
  // name with a tab has an allowed length and fails because of the control character.
  const Case cases[] = {
      {"Alice", "wrong12", false, "InvalidUsernameOrPassword"},
      {"nobody", "secret1", false, "AccountNotFound"},
      {"alice", "another1", true, "UsernameNotAvailable"},  // names ignore case
      {"Alice", "another1", true, "UsernameNotAvailable"},
      {"ab", "secret1", true, "InvalidParams"},
      {"abcdefghijklmnopqrstu", "secret1", true, "InvalidParams"},  // 21 characters
      {"bob", "12345", true, "InvalidParams"},
      {"tab\tname", "secret1", true, "InvalidParams"},
  };
  for (const Case& k : cases) {
    // A new client for each case, so a session from an earlier one cannot make the login check
    // below misleading.
    BackendClient& fresh = NewClient();
    std::string error = k.registering ? Register(*backend, fresh, k.name, k.password).ErrorName()
                                      : Login(*backend, fresh, k.name, k.password).ErrorName();
    EXPECT_EQ(error, k.error) << k.name << " / " << k.password;
    EXPECT_FALSE(fresh.IsClientLoggedIn()) << k.name;
  }
  // Lengths count characters: three Cyrillic letters are a valid name, twenty likewise.
  BackendClient& cyrillic = NewClient();
  EXPECT_TRUE(Register(*backend, cyrillic, "Юля", "secret1").value);
  // Each of these letters takes two bytes in UTF-8. Twenty make 40 bytes, so a limit counted in
  // bytes would refuse this name.
  EXPECT_TRUE(Register(*backend, cyrillic, "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "secret1").value);
  auto bob = Login(*backend, NewClient(), "bob", "12345");
  EXPECT_EQ(bob.ErrorName(), "AccountNotFound") << "a refused registration must leave no account";
}

// Availability is kept per player and per UTC day, while the seed is one value per day for
// everybody. Both must change when the day does.
TEST_P(EndToEndTest, DailyChallengeAvailabilityAndSeedFollowTheUtcDay) {
  BackendClient& alice = Player("alice");
  BackendClient& bob = Player("bob");
  EXPECT_EQ(Availability(*backend, alice), "true");
  ASSERT_TRUE(StartDaily(*backend, alice).value);
  EXPECT_EQ(Availability(*backend, alice), "false");
  EXPECT_EQ(Availability(*backend, bob), "true") << "one player's start is not another's";
  EXPECT_TRUE(StartDaily(*backend, alice).value) << "starting again is harmless";

  std::string seed = Seed(*backend, alice);
  // If Seed returned an error's name, stoll would throw here and end the test.
  EXPECT_GT(std::stoll(seed), 0);
  EXPECT_EQ(Seed(*backend, bob), seed);
  EXPECT_EQ(Seed(*backend, alice), seed) << "asking again gives the stored seed";

  backend->clock.Set(NOON - 12 * 3600 + DAY);  // the first second of tomorrow
  // Alice started yesterday's challenge, so "true" shows that her start was tied to that day.
  EXPECT_EQ(Availability(*backend, alice), "true");
  std::string tomorrow = Seed(*backend, bob);
  EXPECT_NE(tomorrow, seed);
  EXPECT_EQ(Seed(*backend, alice), tomorrow);
}

// Each board keeps a player's best score, and equal scores rank by who reached them first. Alice's
// later 10 therefore neither lowers her 40 nor costs her the place ahead of Carol.
TEST_P(EndToEndTest, ScoresReachBothLeaderboardsInOrder) {
  BackendClient& alice = Player("alice");
  BackendClient& bob = Player("bob");
  BackendClient& carol = Player("carol");
  ASSERT_TRUE(Post(*backend, alice, 40).value);
  ASSERT_TRUE(Post(*backend, bob, 70).value);
  ASSERT_TRUE(Post(*backend, carol, 40).value);  // ties alice, who got there first
  ASSERT_TRUE(Post(*backend, alice, 10).value);  // worse than her best: kept at 40

  auto daily = Top(*backend, bob, DAILY, 0, 15);
  ASSERT_TRUE(daily.value) << daily.ErrorName();
  EXPECT_EQ(Rows(*daily.value), (std::vector<std::string>{"bob:70@0", "alice:40@1", "carol:40@2"}));
  // Starting at 1 skips Bob, yet the entries keep their position on the whole board instead of
  // counting from 0 again.
  auto page = Top(*backend, bob, GLOBAL, 1, 15);
  ASSERT_TRUE(page.value);
  EXPECT_EQ(Rows(*page.value), (std::vector<std::string>{"alice:40@1", "carol:40@2"}));

  // Tomorrow the daily board starts empty under a new version; the all-time board keeps the best.
  int64_t todayVersion = daily.value->version;
  // Carol and Bob go on with the sessions they have, so the session lifetime in the test options
  // must be longer than this jump.
  backend->clock.Advance(DAY);
  ASSERT_TRUE(Post(*backend, carol, 90).value);
  auto nextDaily = Top(*backend, bob, DAILY, 0, 15);
  ASSERT_TRUE(nextDaily.value);
  EXPECT_EQ(Rows(*nextDaily.value), (std::vector<std::string>{"carol:90@0"}));
  // The version is the number of the UTC day, so one day later it is exactly one higher.
  EXPECT_EQ(nextDaily.value->version, todayVersion + 1);
  auto global = Top(*backend, bob, GLOBAL, 0, 15);
  ASSERT_TRUE(global.value);
  EXPECT_EQ(Rows(*global.value), (std::vector<std::string>{"carol:90@0", "bob:70@1", "alice:40@2"}));

  // A new display name shows on the boards.
  auto renamed = Await<std::string>(
      backend->queue, [&](auto ok, auto fail) { carol.UpdateUserTitleDisplayName("Carol the Bold", ok, fail); });
  EXPECT_EQ(renamed.value, std::optional<std::string>("Carol the Bold"));
  EXPECT_EQ(Top(*backend, bob, GLOBAL, 0, 1).value->entries.at(0).displayName, "Carol the Bold");

  auto unknown = Await<Empty>(backend->queue, [&](auto ok, auto fail) {
    // Only known statistics are accepted; another name is refused instead of opening a new board.
    bob.UpdatePlayerStatistics({{"Coins", 5}}, ok, fail);
  });
  EXPECT_EQ(unknown.ErrorName(), "InvalidParams");
}

TEST_P(EndToEndTest, LeaderboardAroundThePlayerAndTheResultCap) {
  // 120 scored accounts straight in the store (the client path is covered above; values beyond a run's
  // 0-100 keep every position distinct); the caller's own position is what the game reads.
  int64_t version = BackendService::UtcDay(NOON);
  // The scores run from 1000 down to 881 without a tie, so the number in each id is also its
  // position.
  for (int i = 0; i < 120; ++i) {
    std::string id = "P" + std::to_string(i);
    ASSERT_TRUE(backend->storage->CreateAccount(
        Account{id, "n" + std::to_string(i), "n" + std::to_string(i), "n" + std::to_string(i), "-"}, NOON));
    // Goes to the store directly because the service accepts only scores from 0 to 100, too few
    // for 120 distinct places.
    backend->storage->SubmitBest(DAILY, version, id, 1000 - i);  // P0 leads, P119 is last
  }
  // Registers through the client, so the caller has a session, but writes the score to the store.
  // The explicit return type matters: without it the lambda would try to return a copy of the
  // client.
  auto scoreInStore = [&](const std::string& name, int value) -> BackendClient& {
    BackendClient& c = NewClient();
    auto r = Register(*backend, c, name, "password1");
    EXPECT_TRUE(r.value) << r.ErrorName();
    if (r.value) backend->storage->SubmitBest(DAILY, version, r.value->playFabId, value);
    return c;
  };
  BackendClient& middle = scoreInStore("middle", 1000 - 60);  // ties P60, after it: position 61

  auto around = Around(*backend, middle, DAILY, 11);
  ASSERT_TRUE(around.value) << around.ErrorName();
  // Eleven entries around position 61 means five on each side, 56 to 66, with the caller at index
  // 5.
  ASSERT_EQ(around.value->entries.size(), 11u);
  EXPECT_EQ(around.value->entries.front().position, 56);
  EXPECT_EQ(around.value->entries.back().position, 66);
  EXPECT_EQ(around.value->entries[5].displayName, "middle");
  EXPECT_EQ(around.value->entries[5].position, 61);

  // The board now holds 122 entries, so the lowest is at position 121. Nothing lies below it, and
  // the window of 100 shifts up instead of shrinking.
  BackendClient& last = scoreInStore("last", 1);
  auto tail = Around(*backend, last, DAILY, 100);
  ASSERT_TRUE(tail.value);
  ASSERT_EQ(tail.value->entries.size(), 100u);
  EXPECT_EQ(tail.value->entries.back().displayName, "last");
  EXPECT_EQ(tail.value->entries.back().position, 121) << "the window stays full at the bottom";

  // Too large a count is cut to 100, while a count of zero or a negative start is refused.
  auto capped = Top(*backend, last, DAILY, 0, 500);
  ASSERT_TRUE(capped.value);
  EXPECT_EQ(capped.value->entries.size(), 100u);
  EXPECT_EQ(Top(*backend, last, DAILY, 0, 0).ErrorName(), "InvalidParams");
  EXPECT_EQ(Top(*backend, last, DAILY, -1, 10).ErrorName(), "InvalidParams");

  // A registered player without a score has no place to centre on, so the window begins at the
  // top.
  BackendClient& unranked = Player("unranked");
  auto none = Around(*backend, unranked, DAILY, 5);
  ASSERT_TRUE(none.value);
  EXPECT_EQ(none.value->entries.size(), 5u);
  EXPECT_EQ(none.value->entries.front().position, 0) << "without a score the top is shown";
}

// Names full of quotes, comment marks and wildcards must come back exactly as entered. Taken as
// SQL they could end a string early or match other rows.
TEST_P(EndToEndTest, SqlLookingNamesAreStoredAsPlainText) {
  const std::vector<std::string> names = {"a' OR '1'='1", "x'); DROP TABLE--", "\"; DELETE FROM x", "%_\\ %"};
  for (const auto& name : names) {
    BackendClient& c = NewClient();
    ASSERT_TRUE(Register(*backend, c, name, "secret1").value) << name;
    ASSERT_TRUE(Post(*backend, c, 5).value);
  }
  BackendClient& c = NewClient();
  for (const auto& name : names) EXPECT_TRUE(Login(*backend, c, name, "secret1").value) << name;
  EXPECT_EQ(Login(*backend, c, "a' OR '1'='1", "wrongpw").ErrorName(), "InvalidUsernameOrPassword");
  // As a LIKE pattern, a single percent sign would match every account. The lookup must compare it
  // as a plain character.
  EXPECT_EQ(Login(*backend, c, "%", "secret1").ErrorName(), "AccountNotFound") << "no pattern matching";

  auto board = Top(*backend, c, GLOBAL, 0, 10);
  ASSERT_TRUE(board.value);
  std::vector<std::string> shown;
  for (const auto& e : board.value->entries) shown.push_back(e.displayName);
  // All four players posted the same score, so the board lists them in posting order, which is the
  // order of the names.
  EXPECT_EQ(shown, names);
}

TEST_P(EndToEndTest, ExpiredAndUnknownTicketsAreRefused) {
  BackendClient& alice = Player("alice");
  ASSERT_EQ(Availability(*backend, alice), "true");
  // Moves exactly one lifetime ahead, so a session must already count as expired at that moment
  // and not just after it.
  backend->clock.Advance(TestOptions().sessionLifetimeSeconds);
  EXPECT_EQ(Availability(*backend, alice), "NotAuthenticated");
  EXPECT_FALSE(alice.IsClientLoggedIn()) << "a refused ticket is dropped, so the game asks to sign in again";
  // The two errors come from different places: the server answered the call before with
  // NotAuthenticated, while here the client stops on its own.
  EXPECT_EQ(Availability(*backend, alice), "NotLoggedIn") << "nothing is sent without a ticket";
  ASSERT_TRUE(Login(*backend, alice, "alice", "password1").value);
  EXPECT_EQ(Availability(*backend, alice), "true");

  // A plain HTTP client is needed because the game's client sends nothing without a ticket and
  // offers no way to choose one.
  httplib::Client raw("127.0.0.1", backend->port);
  // Covers a well-formed ticket that was never issued, one that looks like SQL, and none at all.
  // The empty string leaves the header out, and all three must give the same answer.
  for (const std::string& ticket : {SecureRandom::NewSessionTicket(), std::string("' OR 1=1 --"), std::string()}) {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    auto answer = raw.Post("/Client/GetTitleData", headers, R"({"Keys":["dailySeed"]})", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 401) << ticket;
    EXPECT_EQ(nlohmann::json::parse(answer->body).value("error", ""), "NotAuthenticated");
  }
}

// The sign-in must fail with a named error and a readable message, and the client must not end up
// with a session.
TEST_P(EndToEndTest, GoogleSignInIsClearlyUnavailable) {
  BackendClient& c = NewClient();
  auto r = Await<LoginResult>(backend->queue,
                              [&](auto ok, auto fail) { c.LoginWithGoogleAccount("code", true, ok, fail); });
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->error, "NotAvailableOnThisServer");
  EXPECT_NE(r.error->errorMessage.find("not available on this server"), std::string::npos) << r.error->errorMessage;
  EXPECT_FALSE(c.IsClientLoggedIn());
}

// Runs the whole fixture on both stores, so they have to agree on tie order, case handling and
// result limits. KindName labels the runs.
INSTANTIATE_TEST_SUITE_P(Both, EndToEndTest, testing::Values(StorageKind::Sqlite, StorageKind::Postgres), KindName);

// Requests no client of ours would send: each answers a JSON error envelope, never a crash or a trace.
TEST(HardeningTest, MalformedAndOversizedRequestsGetJsonErrors) {
  // One store is enough here, as these tests are about how requests are read and limited.
  Backend backend(StorageKind::Sqlite);
  auto client = backend.NewClient();
  ASSERT_TRUE(Register(backend, *client, "alice", "secret1").value);
  std::string ticket;
  {
    // The client keeps its ticket to itself; a second session for the raw requests comes from the service.
    auto reply = backend.service.Handle(
        "LoginWithPlayFab", R"({"TitleId":"CRYPTMOOR","Username":"alice","Password":"secret1"})", "", "test");
    // If the login gave no ticket, converting the null value to a string throws, so the test stops
    // here instead of failing on each request below.
    ticket = reply.body["data"]["SessionTicket"];
  }
  httplib::Client raw("127.0.0.1", backend.port);
  // A valid ticket goes with every request, so an error comes from the path or the body and not
  // from a missing session.
  httplib::Headers auth{{"X-Authorization", ticket}};
  struct Case {
    const char* path;
    std::string body;
    int status;
    const char* error;
  };
  // The first body would be fine as JSON apart from its leading spaces, so size alone refuses it.
  // The fourth is a string with the escape \x, which JSON does not have. 18446744073709551615 does
  // not fit a signed 64-bit integer, and 4294967296 cut to 32 bits would become 0, an allowed
  // score, so the range has to be checked before any narrowing. The scores 101 and -1 lie just
  // outside the limits.
  const Case cases[] = {
      {"/Client/GetTitleData", std::string(20000, ' ') + "{}", 413, "RequestTooLarge"},
      {"/Client/GetTitleData", "{\"Keys\": [", 400, "InvalidRequest"},
      {"/Client/GetTitleData", "[1, 2]", 400, "InvalidRequest"},
      {"/Client/GetTitleData", "\"\\xff\"", 400, "InvalidRequest"},
      {"/Client/GetTitleData", R"({"Keys": "dailySeed"})", 400, "InvalidParams"},
      {"/Client/GetTitleData", R"({"Keys": [7]})", 400, "InvalidParams"},
      {"/Client/GetLeaderboard", R"({"StatisticName": "Daily challenge", "MaxResultsCount": "10"})", 400,
       "InvalidParams"},
      {"/Client/GetLeaderboard", R"({"StatisticName": "Daily challenge", "MaxResultsCount": 1.5})", 400,
       "InvalidParams"},
      {"/Client/GetLeaderboard", R"({"StatisticName": "Daily challenge", "MaxResultsCount": 18446744073709551615})",
       400, "InvalidParams"},
      {"/Client/GetLeaderboard", R"({"MaxResultsCount": 10})", 400, "InvalidParams"},
      {"/Client/UpdatePlayerStatistics",
       R"({"Statistics": [{"StatisticName": "Daily challenge", "Value": 4294967296}]})", 400, "InvalidParams"},
      // A run scores 0 to 100; anything else is not from the game.
      {"/Client/UpdatePlayerStatistics",
       R"({"Statistics": [{"StatisticName": "Daily challenge", "Value": 2147483647}]})", 400, "InvalidParams"},
      {"/Client/UpdatePlayerStatistics", R"({"Statistics": [{"StatisticName": "Daily challenge", "Value": 101}]})",
       400, "InvalidParams"},
      {"/Client/UpdatePlayerStatistics", R"({"Statistics": [{"StatisticName": "Global leaderboard", "Value": -1}]})",
       400, "InvalidParams"},
      {"/Client/UpdatePlayerStatistics", R"({"Statistics": [{"StatisticName": "Daily challenge"}]})", 400,
       "InvalidParams"},
      {"/Client/UpdatePlayerStatistics", R"({"Statistics": []})", 400, "InvalidParams"},
      {"/Client/UpdatePlayerStatistics", R"({"Statistics": [5]})", 400, "InvalidParams"},
      {"/Client/ExecuteCloudScript", R"({"FunctionName": ["isDailyChallengeAvailable"]})", 400, "InvalidParams"},
      {"/Client/UpdateUserTitleDisplayName", R"({"DisplayName": "a\u0000b"})", 400, "InvalidParams"},
      {"/Client/LoginWithPlayFab", R"({"TitleId": "OTHER", "Username": "alice", "Password": "secret1"})", 400,
       "InvalidTitleId"},
      {"/Client/LoginWithPlayFab", R"({"TitleId": "CRYPTMOOR", "Username": "alice"})", 400, "InvalidParams"},
      {"/Client/RegisterPlayFabUser",
       R"({"TitleId": "CRYPTMOOR", "Username": "bobby", "Password": "secret1", "RequireBothUsernameAndEmail": true})",
       400, "InvalidParams"},
      {"/Client/DeleteEverything", "{}", 404, "APINotFound"},
      {"/Admin/GetTitleData", "{}", 404, "APINotFound"},
  };
  for (const Case& k : cases) {
    auto answer = raw.Post(k.path, auth, k.body, "application/json");
    ASSERT_TRUE(answer) << k.body.substr(0, 60);
    EXPECT_EQ(answer->status, k.status) << k.body.substr(0, 60);
    // Parsing without exceptions gives a discarded value for bad JSON, which is not an object, so
    // the next line reports the raw body instead of the test throwing.
    auto envelope = nlohmann::json::parse(answer->body, nullptr, false);
    ASSERT_TRUE(envelope.is_object()) << answer->body;
    EXPECT_EQ(envelope.value("error", ""), k.error) << k.body.substr(0, 60);
    EXPECT_FALSE(envelope.value("errorMessage", "").empty());
    // The envelope repeats the HTTP status in its code field, and the two must agree.
    EXPECT_EQ(envelope.value("code", 0), k.status);
  }
  // None of those changed anything.
  EXPECT_EQ(backend.storage->CountEntries(BackendService::DAILY_STATISTIC, BackendService::UtcDay(NOON)), 0);
  // Even the registration with an otherwise good name and password must not have left an account
  // behind.
  EXPECT_FALSE(backend.storage->FindAccountByUsernameKey("bobby"));

  auto unknownFunction = Await<CloudScriptResult>(backend.queue, [&](auto ok, auto fail) {
    client->ExecuteCloudScript("grantGold", nlohmann::json{{"amount", 1000}}, ok, fail);
  });
  // An unknown function is still a successful call at the API level. The result arrives as a
  // value, and the script's error sits inside it.
  ASSERT_TRUE(unknownFunction.value);
  ASSERT_TRUE(unknownFunction.value->error);
  EXPECT_EQ(unknownFunction.value->error->value("Error", ""), "CloudScriptNotFound");
}

// Failures are counted twice, by account and by peer address. Reaching either limit refuses even a
// right password until the window has passed.
TEST(HardeningTest, FailedLoginsAreLimitedPerAccountAndPerAddress) {
  ServerOptions options = TestOptions();
  // Small limits keep the test short. The address limit is twice the account limit, so one account
  // can be locked while the address may still sign in.
  options.loginFailuresPerAccount = 3;
  options.loginFailuresPerAddress = 6;
  options.loginWindowSeconds = 600;
  Backend backend(StorageKind::Sqlite, options);
  auto c = backend.NewClient();
  ASSERT_TRUE(Register(backend, *c, "alice", "secret1").value);
  ASSERT_TRUE(Register(backend, *c, "bob", "secret1").value);

  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Login(backend, *c, "alice", "guess" + std::to_string(i)).ErrorName(), "InvalidUsernameOrPassword");
  // The name is written with a capital here, so the count must belong to the account and not to
  // the spelling.
  EXPECT_EQ(Login(backend, *c, "Alice", "secret1").ErrorName(), "APIRequestLimitExceeded")
      << "even the right password waits";
  // The address has three failures so far, below its limit of 6.
  EXPECT_TRUE(Login(backend, *c, "bob", "secret1").value) << "other accounts are not locked";

  // One second past the window of 600, so the three earlier failures no longer count. Otherwise
  // the address limit would be reached halfway through the loop below.
  backend.clock.Advance(601);
  EXPECT_TRUE(Login(backend, *c, "alice", "secret1").value) << "the limit lifts when the window passes";

  // Guessing across many names from one address trips the address limit.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Login(backend, *c, "ghost" + std::to_string(i), "secret1").ErrorName(), "AccountNotFound");
  // Bob himself has no failed logins. The refusal comes from the six unknown names, which count
  // against the address although they belong to no account.
  EXPECT_EQ(Login(backend, *c, "bob", "secret1").ErrorName(), "APIRequestLimitExceeded");
  // Another address is unaffected (the service keys the limit by the peer the server saw).
  auto elsewhere = backend.service.Handle(
      "LoginWithPlayFab", R"({"TitleId":"CRYPTMOOR","Username":"bob","Password":"secret1"})", "", "10.0.0.2");
  // Calls the service directly, since a loopback client cannot appear under another peer address.
  // Bob's password works from there, so neither his account nor the whole server is locked.
  EXPECT_EQ(elsewhere.httpStatus, 200) << elsewhere.body.dump();
}

}  // namespace
}  // namespace cryptmoor::server::test
