/*
 * Checks the client of a PlayFab-style service against a small HTTP server on loopback, without
 * touching the network outside. Address rules and the callback queue are tested alone first. In
 * the client tests a call goes out over HTTP, its result is posted to a MainThreadQueue, and the
 * test thread pumps that queue until a success or error callback has run. The stub keeps the
 * request bodies and tickets it received, so a test can check what was sent as well as what came
 * back.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <httplib.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "platform/backend/BackendAddress.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/MainThreadQueue.h"

namespace cryptmoor::platform {
namespace {

TEST(BackendAddressTest, HttpsEverywhereAndPlainHttpOnlyForLoopback) {
  struct Case {
    const char* titleId;
    const char* baseUrl;
    const char* resolved;  // nullptr: refused
  };
  const Case cases[] = {
      {"CRYPTMOOR", "", "https://cryptmoor.playfabapi.com"},
      {"AB12", "https://games.example.org/api/", "https://games.example.org/api"},
      {"AB12", "http://127.0.0.1:8642", "http://127.0.0.1:8642"},
      {"AB12", "http://127.9.9.9", "http://127.9.9.9"},
      {"AB12", "http://LOCALHOST:80/", "http://LOCALHOST:80"},
      {"AB12", "http://[::1]:8642", "http://[::1]:8642"},
      {"AB12", "http://games.example.org", nullptr},
      {"AB12", "http://127.0.0.1.evil.example", nullptr},
      {"AB12", "http://127.0.0.1@evil.example", nullptr},
      {"AB12", "http://128.0.0.1", nullptr},
      {"AB12", "ftp://127.0.0.1", nullptr},
      {"AB12", "127.0.0.1:8642", nullptr},
      {"AB12", "https://example.org/a b", nullptr},
      {"AB12", "https://example.org/?x=1", nullptr},
      {"", "", nullptr},
      {"evil.com/x", "", nullptr},
  };
  for (const Case& k : cases) {
    BackendSettings settings;
    settings.titleId = k.titleId;
    settings.baseUrl = k.baseUrl;
    std::string why;
    auto resolved = BackendAddress::Resolve(settings, &why);
    if (k.resolved) {
      EXPECT_EQ(resolved, std::optional<std::string>(k.resolved)) << k.baseUrl << ": " << why;
    } else {
      EXPECT_FALSE(resolved) << k.titleId << " " << k.baseUrl << " gave " << resolved.value_or("");
      // A refusal must come with a reason, not just an empty result.
      EXPECT_FALSE(why.empty());
    }
  }
}

TEST(MainThreadQueueTest, CallbacksRunOnlyWhenPumpedAndOnThePumpingThread) {
  MainThreadQueue queue;
  std::thread::id ranOn;
  int runs = 0;
  std::thread worker([&] {
    queue.Post([&] {
      ranOn = std::this_thread::get_id();
      ++runs;
    });
  });
  // Joining first means the callback is certainly queued, so runs == 0 proves that posting does
  // not execute it.
  worker.join();
  EXPECT_EQ(runs, 0);
  // A zero timeout only polls: it is true because a callback is already waiting.
  EXPECT_TRUE(queue.WaitForCallbacks(std::chrono::milliseconds(0)));
  EXPECT_EQ(queue.PumpCallbacks(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  // A callback that queues another does not run it in the same pump.
  queue.Post([&] { queue.Post([&] { ++runs; }); });
  // The outer callback counts as the one that ran; the inner one waits for the next pump. This
  // keeps a callback that requeues itself from holding a pump forever.
  EXPECT_EQ(queue.PumpCallbacks(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.PumpCallbacks(), 1u);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(queue.PumpCallbacks(), 0u);
}

// A loopback stand-in for the service whose answers each test chooses.
class StubService {
 public:
  StubService() {
    // The last path part is the method name and picks the answer. The request is recorded before
    // the lookup, so a call that ends in 404 still leaves its body and ticket behind.
    server.Post(R"(/Client/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex);
        bodies.push_back(request.body);
        tickets.push_back(request.get_header_value("X-Authorization"));
      }
      auto answer = answers.find(request.matches[1]);
      if (answer == answers.end()) {
        response.status = 404;
        return;
      }
      response.status = answer->second.first;
      response.set_content(answer->second.second, "application/json");
    });
    // Binding happens before the thread starts, so the port is known when Settings() builds the
    // URL. The constructor then waits for the server to run, so no test can call it too early.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~StubService() {
    // Makes listen_after_bind return; without it the join below would wait forever.
    server.stop();
    thread.join();
  }
  BackendSettings Settings() const {
    BackendSettings settings;
    settings.titleId = "CRYPTMOOR";
    settings.baseUrl = "http://127.0.0.1:" + std::to_string(port);
    // Kept small so that a test can exceed it with a 5000-byte body.
    settings.maxResponseBytes = 4096;
    return settings;
  }

  // Method name to HTTP status and body. The handler reads it on a server thread, so set an entry
  // before making the call that needs it.
  std::map<std::string, std::pair<int, std::string>> answers;
  std::mutex mutex;
  std::vector<std::string> bodies;
  // Runs parallel to bodies: the same index is the same request. The entry is empty when the
  // header was absent.
  std::vector<std::string> tickets;
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

// Pumps on the calling thread until done() holds, or gives up with false after 20 s. Since
// callbacks run on this same thread, the flags they set need no lock. The 100 ms wait ends a round
// in which nothing arrives, so the deadline is looked at again.
template <typename Done>
bool PumpUntil(MainThreadQueue& queue, Done done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    queue.WaitForCallbacks(std::chrono::milliseconds(100));
    queue.PumpCallbacks();
  }
  return true;
}

// The error a title-data call ends with (empty on success).
std::string TitleDataError(BackendClient& client, MainThreadQueue& queue) {
  std::string error;
  bool done = false;
  // Both callbacks write to locals of this function, so it must not return before one of them has
  // run; the pumping below sees to that.
  client.GetTitleData(
      {"dailySeed"}, [&](const TitleData&) { done = true; },
      [&](const BackendError& e) {
        // Callers cut the text at the first colon to get the bare error name.
        error = e.error + ": " + e.errorMessage;
        done = true;
      });
  EXPECT_TRUE(PumpUntil(queue, [&] { return done; }));
  return error;
}

// Blocks until the login is answered and returns whether it succeeded. On success *error is left
// as it was.
bool Login(BackendClient& client, MainThreadQueue& queue, const std::string& password, std::string* error = nullptr) {
  bool done = false, ok = false;
  client.LoginWithPlayFab(
      "alice", password, [&](const LoginResult&) { ok = done = true; },
      [&](const BackendError& e) {
        if (error) *error = e.error;
        done = true;
      });
  EXPECT_TRUE(PumpUntil(queue, [&] { return done; }));
  return ok;
}

// The ticket text is distinctive so that a search of the log for it cannot match by chance.
const char* LOGIN_OK =
    R"({"code":200,"status":"OK","data":{"SessionTicket":"TICKET-0123456789","PlayFabId":"ABC","NewlyCreated":false}})";

TEST(BackendClientTest, SecretsGoOnTheWireOnceAndNeverIntoTheLog) {
  std::ostringstream logged;
  auto previous = spdlog::default_logger();
  auto capture =
      std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(logged));
  // Trace level lets even the most talkative messages reach the capture, which the searches below
  // depend on.
  capture->set_level(spdlog::level::trace);
  spdlog::set_default_logger(capture);

  StubService stub;
  stub.answers["LoginWithPlayFab"] = {200, LOGIN_OK};
  stub.answers["GetTitleData"] = {
      401,
      R"({"code":401,"status":"Unauthorized","error":"NotAuthenticated","errorCode":1010,"errorMessage":"Sign in again."})"};
  MainThreadQueue queue;
  {
    // The inner scope destroys the client before the old logger returns, so anything it logs while
    // shutting down is captured too.
    BackendClient client(stub.Settings(), queue);
    ASSERT_TRUE(Login(client, queue, "hunter22"));
    EXPECT_TRUE(client.IsClientLoggedIn());
    // The stub answers 401 here, and that answer must also end the session, as the next line
    // checks.
    EXPECT_EQ(TitleDataError(client, queue), "NotAuthenticated: Sign in again.");
    EXPECT_FALSE(client.IsClientLoggedIn()) << "a refused ticket is forgotten";
  }
  spdlog::set_default_logger(previous);

  // Login is request 0 and the title-data call is request 1; the indexes below rely on that order.
  ASSERT_EQ(stub.bodies.size(), 2u);
  auto login = nlohmann::json::parse(stub.bodies[0]);
  EXPECT_EQ(login["Password"], "hunter22");
  EXPECT_EQ(login["TitleId"], "CRYPTMOOR");
  EXPECT_EQ(stub.tickets[0], "") << "logins carry no ticket";
  EXPECT_EQ(stub.tickets[1], "TICKET-0123456789");
  EXPECT_EQ(stub.bodies[1].find("hunter22"), std::string::npos);
  // Without this, the two searches below would also pass on an empty log.
  EXPECT_NE(logged.str().find("GetTitleData"), std::string::npos) << "the log is captured at all";
  EXPECT_EQ(logged.str().find("hunter22"), std::string::npos);
  EXPECT_EQ(logged.str().find("TICKET-0123456789"), std::string::npos);
}

TEST(BackendClientTest, BrokenAnswersBecomeErrorsNotCrashes) {
  StubService stub;
  MainThreadQueue queue;
  struct Case {
    int status;
    std::string body;
    const char* error;
  };
  // A body that is no JSON gives InvalidResponse whatever the status, and so does JSON of the
  // wrong shape. The padded body has 5002 bytes against a cap of 4096 and counts as a failed
  // connection. An error answer that names no error falls back to ServiceError. The last row is
  // the good answer, which shows that the others fail for their own reasons.
  const Case cases[] = {
      {200, "<html>proxy error</html>", "InvalidResponse"},
      {502, "<html>bad gateway</html>", "InvalidResponse"},
      {200, R"({"code":200,"status":"OK","data":{"Data":{"dailySeed":7}}})", "InvalidResponse"},  // not text
      {200, R"({"code":200,"status":"OK","data":[1]})", "InvalidResponse"},
      {200, std::string(5000, ' ') + "{}", "ConnectionError"},  // beyond the size cap
      {400, R"({"code":400,"errorMessage":"Nope."})", "ServiceError"},
      {200, R"({"code":200,"status":"OK","data":{"Data":{"dailySeed":"12345"}}})", ""},
  };
  for (const Case& k : cases) {
    stub.answers["LoginWithPlayFab"] = {200, LOGIN_OK};
    stub.answers["GetTitleData"] = {k.status, k.body};
    // A new client for each row, so no session or error carries over from the one before.
    BackendClient client(stub.Settings(), queue);
    ASSERT_TRUE(Login(client, queue, "secret1"));
    std::string error = TitleDataError(client, queue);
    // "ServiceError: Nope." is cut to "ServiceError". On success the text is empty, find returns
    // npos, and substr gives back the empty string.
    EXPECT_EQ(error.substr(0, error.find(':')), k.error) << k.body.substr(0, 60) << " -> " << error;
  }

  // A ticket that would split the next request's header is refused outright.
  stub.answers["LoginWithPlayFab"] = {
      200, R"({"code":200,"status":"OK","data":{"SessionTicket":"a\r\nX-Evil: 1","PlayFabId":"ABC"}})"};
  BackendClient client(stub.Settings(), queue);
  std::string error;
  // The JSON escapes \r\n turn into a real line break once parsed, and the ticket would later be
  // sent as a header value.
  EXPECT_FALSE(Login(client, queue, "secret1", &error));
  EXPECT_EQ(error, "InvalidResponse");
  EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST(BackendClientTest, UnreachableOrRefusedAddressesFailThroughTheCallback) {
  MainThreadQueue queue;
  // A port that was just free: nothing listens there once the probe socket is closed.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port field is still zero, so the system picks a free port; getsockname then tells which
  // one.
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  close(probe);
  int closedPort = ntohs(address.sin_port);
  BackendSettings unreachable;
  unreachable.titleId = "CRYPTMOOR";
  unreachable.baseUrl = "http://127.0.0.1:" + std::to_string(closedPort);
  unreachable.connectTimeoutSeconds = 5;
  BackendClient offline(unreachable, queue);
  std::string error;
  EXPECT_FALSE(Login(offline, queue, "secret1", &error));
  EXPECT_EQ(error, "ConnectionError");

  BackendSettings cleartext = unreachable;
  cleartext.baseUrl = "http://games.example.org";
  BackendClient refused(cleartext, queue);
  // No address was resolved, yet the login below must still report through the queue, so callers
  // have a single error path.
  EXPECT_FALSE(refused.BaseUrl());
  EXPECT_FALSE(Login(refused, queue, "secret1", &error));
  EXPECT_EQ(error, "InvalidSettings");
}

}  // namespace
}  // namespace cryptmoor::platform
