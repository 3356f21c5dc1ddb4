// What hostile or merely slow clients can do to the server, over real sockets on loopback.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "Harness.h"
#include "RawHttp.h"

namespace cryptmoor::server::test {
namespace {

using Millis = std::chrono::milliseconds;
using Steady = std::chrono::steady_clock;

const std::string REGISTER_ALICE = R"({"TitleId":"CRYPTMOOR","Username":"alice","Password":"secret1"})";
const std::string WRONG_ALICE = R"({"TitleId":"CRYPTMOOR","Username":"alice","Password":"guess12"})";
const std::string RIGHT_ALICE = REGISTER_ALICE;

double MillisSince(Steady::time_point start) {
  return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// A session ticket for raw requests, straight from the service.
std::string TicketFor(Backend& backend, const std::string& name) {
  std::string body = R"({"TitleId":"CRYPTMOOR","Username":")" + name + R"(","Password":"secret1"})";
  auto reply = backend.service.Handle("RegisterPlayFabUser", body, "", "192.0.2.1");
  return reply.body["data"].value("SessionTicket", "");
}

std::string SeedRequest(const std::string& ticket) {
  return PostText("GetTitleData", R"({"Keys":["dailySeed"]})", {"X-Authorization: " + ticket});
}

TEST(SlowClientTest, TricklingConnectionsHoldNoWorkerAndAreCutAtTheDeadline) {
  ServerOptions options = TestOptions();
  options.threads = 4;  // far fewer workers than slow connections
  options.requestTimeoutMs = 2000;
  options.maxConnectionsPerAddress = 64;
  Backend backend(StorageKind::Sqlite, options);
  std::string ticket = TicketFor(backend, "reader");

  // Forty connections send a request head, then one body byte at a time, never finishing in time.
  const std::string head =
      "POST /Client/GetTitleData HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 40\r\n\r\n";
  std::vector<int> slow;
  for (int i = 0; i < 40; ++i) {
    int fd = ConnectFrom("127.0.0.1", backend.port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendAllBytes(fd, head));
    slow.push_back(fd);
  }
  auto started = Steady::now();
  std::atomic<bool> trickling{true};
  std::thread trickle([&] {
    while (trickling) {
      for (int fd : slow) send(fd, " ", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(Millis(200));
    }
  });

  std::this_thread::sleep_for(Millis(300));
  auto asked = Steady::now();
  RawAnswer other = Exchange("127.0.0.1", backend.port, SeedRequest(ticket), Millis(1000));
  double waited = MillisSince(asked);
  EXPECT_EQ(other.status, 200) << other.body;
  EXPECT_LT(waited, 1000.0) << "another player waited behind the slow connections";

  // Each slow connection is answered "too slow" once its deadline passes, not when it gives up.
  int cut = 0;
  for (int fd : slow) {
    RawAnswer answer = ReadAnswer(fd, Millis(3000));
    if (answer.status == 408 && answer.Error() == "RequestTimeout") ++cut;
  }
  double cutAfter = MillisSince(started);
  trickling = false;
  trickle.join();
  for (int fd : slow) close(fd);
  EXPECT_EQ(cut, 40);
  EXPECT_LT(cutAfter, 3500.0);
}

TEST(SlowClientTest, ConnectionsPerAddressAreCappedButNotTheTrustedProxys) {
  struct Case {
    const char* trustedProxy;
    int expectedStatus;  // of the fourth connection from 127.0.0.1
  };
  for (const Case& k : {Case{"", 503}, Case{"127.0.0.1", 200}}) {
    ServerOptions options = TestOptions();
    options.maxConnectionsPerAddress = 3;
    options.trustedProxy = k.trustedProxy;
    Backend backend(StorageKind::Sqlite, options);
    std::string ticket = TicketFor(backend, "reader");
    std::vector<int> idle;
    for (int i = 0; i < 3; ++i) idle.push_back(ConnectFrom("127.0.0.1", backend.port));
    std::this_thread::sleep_for(Millis(100));  // the front has taken them
    int fd = ConnectFrom("127.0.0.1", backend.port);
    RawAnswer fourth = ReadAnswer(fd, Millis(300));  // a refused connection is answered at once
    if (fourth.status == 0 && SendAllBytes(fd, SeedRequest(ticket))) fourth = ReadAnswer(fd, Millis(2000));
    close(fd);
    EXPECT_EQ(fourth.status, k.expectedStatus) << "trusted proxy '" << k.trustedProxy << "': " << fourth.body;
    if (k.expectedStatus == 503) {
      EXPECT_EQ(fourth.Error(), "ServiceUnavailable");
    }
    RawAnswer elsewhere = Exchange("127.0.0.2", backend.port, SeedRequest(ticket), Millis(2000));
    EXPECT_EQ(elsewhere.status, 200) << "another address is not capped by this one";
    for (int fd : idle) close(fd);
    // Closed connections give their places back.
    std::this_thread::sleep_for(Millis(100));
    EXPECT_EQ(Exchange("127.0.0.1", backend.port, SeedRequest(ticket), Millis(2000)).status, 200);
  }
}

TEST(LoginLimitTest, AThousandConcurrentWrongLoginsCheckAtMostTheLimitAndTheOwnerStillGetsIn) {
  RaiseFileLimit(4096);
  ServerOptions options = TestOptions();
  options.loginFailuresPerAccount = 5;
  options.loginFailuresPerAddress = 100000;  // the account's limit is the one under test
  options.hashThreads = 8;
  options.hashQueue = 2000;
  options.maxConnections = 4000;
  options.maxConnectionsPerAddress = 2000;
  Backend backend(StorageKind::Sqlite, options);
  ASSERT_EQ(backend.service.Handle("RegisterPlayFabUser", REGISTER_ALICE, "", "192.0.2.1").httpStatus, 200);
  uint64_t checksBefore = backend.service.PasswordChecks();

  std::vector<std::string> storm(1000, PostText("LoginWithPlayFab", WRONG_ALICE));
  std::map<std::string, int> outcomes;
  for (const RawAnswer& answer : ExchangeAll("127.0.0.1", backend.port, storm)) ++outcomes[answer.Error()];
  uint64_t checks = backend.service.PasswordChecks() - checksBefore;

  EXPECT_LE(checks, 5u) << "passwords checked beyond the limit";
  EXPECT_EQ(outcomes["InvalidUsernameOrPassword"], static_cast<int>(checks));
  EXPECT_EQ(outcomes["InvalidUsernameOrPassword"] + outcomes["APIRequestLimitExceeded"], 1000)
      << testing::PrintToString(outcomes);

  // The storm came from one address; the owner, elsewhere, signs in with the right password.
  RawAnswer owner = Exchange("127.0.0.2", backend.port, PostText("LoginWithPlayFab", RIGHT_ALICE));
  EXPECT_EQ(owner.status, 200) << owner.body;
  RawAnswer stormer = Exchange("127.0.0.1", backend.port, PostText("LoginWithPlayFab", RIGHT_ALICE));
  EXPECT_EQ(stormer.Error(), "APIRequestLimitExceeded") << "the storming address waits, right password or not";
}

// The process's resident memory, and its peak since the last reset, in MiB.
double MemoryMib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
  }
  return 0.0;
}

TEST(RegistrationLimitTest, SignUpsArePerAddressAndAFloodLeavesCheapRequestsQuickAndMemoryBounded) {
  ServerOptions options = TestOptions();
  options.trustedProxy = "127.0.0.1";  // the flood arrives "through the proxy" with many client addresses
  options.registrationsPerAddress = 3;
  options.hashThreads = 2;
  options.hashQueue = 8;
  options.argonMemLimitBytes = 32u << 20;
  options.maxConnectionsPerAddress = 1000;
  Backend backend(StorageKind::Sqlite, options);
  std::string ticket = TicketFor(backend, "reader");

  auto signUp = [](const std::string& name, const std::string& address) {
    return PostText("RegisterPlayFabUser",
                    R"({"TitleId":"CRYPTMOOR","Username":")" + name + R"(","Password":"secret1"})",
                    {"X-Forwarded-For: " + address});
  };
  std::map<std::string, int> oneAddress;
  for (int i = 0; i < 6; ++i)
    ++oneAddress[Exchange("127.0.0.1", backend.port, signUp("same" + std::to_string(i), "203.0.113.7")).Error()];
  EXPECT_EQ(oneAddress["(no error)"], 3) << testing::PrintToString(oneAddress);
  EXPECT_EQ(oneAddress["APIRequestLimitExceeded"], 3);

  // Now 200 sign-ups at once, each from an address of its own, while another player reads the seed.
  std::vector<std::string> flood;
  for (int i = 0; i < 200; ++i)
    flood.push_back(signUp("flood" + std::to_string(i), "198.51.100." + std::to_string(i % 250)));
  double baseline = MemoryMib("VmRSS:");
  std::ofstream("/proc/self/clear_refs") << "5";  // starts the peak (VmHWM) over
  std::atomic<bool> flooding{true};
  std::map<std::string, int> outcomes;
  std::thread flooder([&] {
    for (const RawAnswer& answer : ExchangeAll("127.0.0.1", backend.port, flood)) ++outcomes[answer.Error()];
    flooding = false;
  });
  std::vector<double> latencies;
  while (flooding || latencies.size() < 10) {
    auto asked = Steady::now();
    RawAnswer seed = Exchange("127.0.0.2", backend.port, SeedRequest(ticket), Millis(2000));
    latencies.push_back(MillisSince(asked));
    EXPECT_EQ(seed.status, 200) << seed.body;
    std::this_thread::sleep_for(Millis(10));
  }
  flooder.join();
  double peakGrowth = MemoryMib("VmHWM:") - baseline;

  std::sort(latencies.begin(), latencies.end());
  EXPECT_LT(latencies[latencies.size() / 2], 50.0) << "median of " << latencies.size() << " cheap requests";
  EXPECT_LT(latencies.back(), 300.0) << "slowest cheap request";
  EXPECT_GE(outcomes["(no error)"], 10) << testing::PrintToString(outcomes);
  EXPECT_GT(outcomes["ServiceUnavailable"], 0) << "the bounded queue must refuse some";
  EXPECT_EQ(outcomes["(no error)"] + outcomes["ServiceUnavailable"], 200) << testing::PrintToString(outcomes);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed blocks in quarantine on purpose, so resident memory says nothing here.
  (void)peakGrowth;
#else
  // Two hashes of 32 MiB at a time, plus buffers and the SQLite cache.
  EXPECT_LT(peakGrowth, 2 * 32 + 40) << "MiB above the resident memory before the flood";
#endif
}

}  // namespace
}  // namespace cryptmoor::server::test
