// cryptmoor-backend-load: simulated players against an in-process server on loopback, through the
// game's real client. Each player registers, signs in, checks and starts the daily challenge and posts a
// score; afterwards every score must be on both leaderboards. Prints requests per second, latency and the
// process's peak memory. A player told the server is busy tries again a moment later, as a player would.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "platform/backend/BackendClient.h"
#include "platform/backend/MainThreadQueue.h"
#include "server/BackendServer.h"
#include "server/BackendService.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"
#include "server/SystemClock.h"
#include "server/testing/TempPostgres.h"

using namespace cryptmoor;
using namespace cryptmoor::server;
using platform::BackendClient;
using platform::BackendError;
using Steady = std::chrono::steady_clock;

namespace {

// The process's peak resident memory so far, in MiB (VmHWM).
double PeakMemoryMib() {
  // The kernel gives the value in kB after the six-character label, so a line holding 204800 kB
  // yields 200.0. Returns 0 when the file or the line is absent.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

// Starts the peak over, so each storage's run reports its own.
void ResetPeakMemory() {
  // Writing 5 sets the peak back to the current resident size. The temporary stream closes at the
  // end of the statement, which flushes the write; a failure goes unnoticed and the old peak
  // stays.
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Counted from the moment the busy answer is handled; the wait is part of the latency reported for
// that step.
constexpr auto BUSY_RETRY = std::chrono::milliseconds(200);

struct Settings {
  int players = 200;
  int timeoutSeconds = 120;
  ServerOptions server;
};

// Callbacks keep references to these objects, so they must stay at the same address while requests
// are pending.
struct Player {
  std::unique_ptr<BackendClient> client;
  std::string name;
  int score = 0;
  std::string playFabId;
  bool finished = false;
  // When the current step was first asked for: a step told "busy" and asked again counts from there.
  std::optional<Steady::time_point> stepStarted;
};

// Runs one server and its simulated players for a single measurement. Callbacks are pumped on the
// thread that calls Run, so the counters and lists need no lock. Use an object for one Run only:
// the server is stopped at its end and the totals are not reset. The settings are kept by
// reference and must outlive it.
class LoadRun {
 public:
  LoadRun(Storage& storage, const Settings& settings)
      : settings(settings), service(storage, clock, settings.server), server(service, settings.server) {
    // Port 0 lets the system pick a free port; the returned number goes into the clients' base
    // URL, so binding has to come before Run.
    port = server.Bind("127.0.0.1", 0);
    server.Start();
  }

  bool Run(const std::string& label) {
    platform::BackendSettings client;
    client.titleId = settings.server.titleId;
    client.baseUrl = "http://127.0.0.1:" + std::to_string(port);
    client.timeoutSeconds = settings.timeoutSeconds;
    // Sized once before the first request, because growing the vector later would move players
    // that callbacks refer to.
    players.resize(static_cast<std::size_t>(settings.players));
    for (int i = 0; i < settings.players; ++i) {
      Player& p = players[static_cast<std::size_t>(i)];
      p.client = std::make_unique<BackendClient>(client, queue);
      // The process id and index keep names apart: process 12345 names its player 7 load345_7.
      p.name = "load" + std::to_string(getpid() % 1000) + "_" + std::to_string(i);
      // 37 and 101 share no factor, so the first 101 players get different scores from 0 to 100,
      // then the pattern repeats. Player 3 gets 111 % 101 = 10.
      p.score = (i * 37) % 101;
    }
    // Done after the clients are built, so the peak starts from a process that already holds them.
    ResetPeakMemory();
    auto started = Steady::now();
    for (auto& p : players) Register(p);
    auto deadline = started + std::chrono::seconds(settings.timeoutSeconds);
    // The deadline covers the whole run, not one request. The short wait returns even without
    // callbacks, so due retries still go out when all players are waiting to ask again.
    while (finished < players.size() && Steady::now() < deadline) {
      queue.WaitForCallbacks(std::chrono::milliseconds(20));
      queue.PumpCallbacks();
      RunDueRetries();
    }
    // Taken before the boards are read, so those reads do not lower the request rate.
    double seconds = std::chrono::duration<double>(Steady::now() - started).count();
    // Complete means that every player's chain has ended, including chains ended by an error. Such
    // a player's missing score then shows up in the board check.
    bool complete = finished == players.size();
    bool onBoards = complete && CheckBoards();
    Report(label, seconds, complete, onBoards);
    players.clear();  // joins the clients' workers while the queue is still alive
    server.Stop();
    return complete && onBoards && failures == 0;
  }

 private:
  // Times one call from issue to the callback on this thread, as the game would see it.
  template <typename T>
  std::pair<std::function<void(const T&)>, std::function<void(const BackendError&)>> Timed(
      Player& p, const char* what, std::function<void()> again, std::function<void(const T&)> next) {
    // A retry keeps its first start time: asked at 0 ms, refused at 50, asked again at 250 and
    // answered at 300, the step gives one sample of 300 ms.
    auto issued = p.stepStarted.value_or(Steady::now());
    // Cleared at once so that the player's next step does not inherit this start time.
    p.stepStarted.reset();
    auto record = [this, issued, what] {
      double ms = std::chrono::duration<double, std::milli>(Steady::now() - issued).count();
      latencies.push_back(ms);
      perOperation[what].push_back(ms);
    };
    // The time is recorded before the next step runs, so issuing the following request is not
    // charged to this one.
    return {[record, next](const T& value) {
              record();
              next(value);
            },
            [this, record, what, again, issued, &p](const BackendError& e) {
              // Only this error is retried, and it adds no latency sample. Any other error ends
              // the player's chain, which must still count as finished or the main loop would wait
              // until the deadline.
              if (e.error == "ServiceUnavailable") {
                ++busy;
                // One slot per player is enough, because a player has a single step under way at a
                // time.
                p.stepStarted = issued;
                retries.emplace_back(Steady::now() + BUSY_RETRY, again);
                return;
              }
              record();
              ++failures;
              ++errors[std::string(what) + ": " + e.error];
              ++finished;
            }};
  }

  void RunDueRetries() {
    auto now = Steady::now();
    // Due calls are moved out first and issued after the erase, so a call that adds a new retry
    // cannot change the list while it is being filtered.
    std::vector<std::function<void()>> due;
    std::erase_if(retries, [&](auto& entry) {
      if (entry.first > now) return false;
      due.push_back(std::move(entry.second));
      return true;
    });
    for (auto& issue : due) issue();
  }

  // First link of the chain Register, Login, Check, Start, Post. Each success callback issues the
  // next step, and the retry callback calls the same method again from the beginning.
  void Register(Player& p) {
    auto [ok, fail] = Timed<platform::RegisterResult>(
        p, "register", [this, &p] { Register(p); }, [this, &p](const platform::RegisterResult&) { Login(p); });
    p.client->RegisterPlayFabUser(p.name, p.name, "load-password", ok, fail);
  }
  void Login(Player& p) {
    auto [ok, fail] = Timed<platform::LoginResult>(
        p, "login", [this, &p] { Login(p); },
        [this, &p](const platform::LoginResult& r) {
          // The board check looks scores up by this id, not by the player's name.
          p.playFabId = r.playFabId;
          Check(p);
        });
    p.client->LoginWithPlayFab(p.name, "load-password", ok, fail);
  }
  void Check(Player& p) {
    auto [ok, fail] = Timed<platform::CloudScriptResult>(
        p, "available", [this, &p] { Check(p); },
        [this, &p](const platform::CloudScriptResult& r) {
          // An unexpected or absent answer counts as a failure, yet the player carries on, so the
          // later steps still get their load and the run as a whole reports failure.
          if (r.functionResult.value("messageValue", "") != "true") ++errors["available: not true"], ++failures;
          Start(p);
        });
    p.client->ExecuteCloudScript("isDailyChallengeAvailable", std::nullopt, ok, fail);
  }
  void Start(Player& p) {
    auto [ok, fail] = Timed<platform::CloudScriptResult>(
        p, "start", [this, &p] { Start(p); }, [this, &p](const platform::CloudScriptResult&) { Post(p); });
    p.client->ExecuteCloudScript("startDailyChallenge", std::nullopt, ok, fail);
  }
  // Last link of the chain; the same score goes to both statistics, which lets one comparison
  // serve both boards.
  void Post(Player& p) {
    auto [ok, fail] = Timed<BackendClient::Empty>(
        p, "post", [this, &p] { Post(p); },
        [this, &p](const BackendClient::Empty&) {
          p.finished = true;
          ++finished;
        });
    p.client->UpdatePlayerStatistics(
        {{BackendService::DAILY_STATISTIC, p.score}, {BackendService::GLOBAL_STATISTIC, p.score}}, ok, fail);
  }

  // Reads both boards page by page with the first player's client and matches every score.
  bool CheckBoards() {
    BackendClient& reader = *players.front().client;
    bool good = true;
    for (const char* statistic : {BackendService::DAILY_STATISTIC, BackendService::GLOBAL_STATISTIC}) {
      std::map<std::string, int> seen;
      bool failed = false;
      // A page with fewer than 100 entries is the last. For 250 entries the pages hold 100, 100
      // and 50; for exactly 200 a third, empty page ends the loop.
      for (int start = 0;; start += 100) {
        bool done = false;
        std::size_t got = 0;
        reader.GetLeaderboard(
            statistic, start, 100,
            [&](const platform::LeaderboardResult& r) {
              for (const auto& e : r.entries) seen[e.playFabId] = e.statValue;
              got = r.entries.size();
              done = true;
            },
            [&](const BackendError&) { failed = done = true; });
        // The callbacks write to locals of this iteration, so it must keep pumping until one of
        // them has run.
        while (!done) {
          queue.WaitForCallbacks(std::chrono::milliseconds(100));
          queue.PumpCallbacks();
        }
        if (failed || got < 100) break;
      }
      // Counts both absent players and wrong values. Board entries that belong to no simulated
      // player are ignored.
      int missing = 0;
      for (const auto& p : players) {
        auto it = seen.find(p.playFabId);
        if (it == seen.end() || it->second != p.score) ++missing;
      }
      if (failed || missing) {
        std::printf("  %s: %d of %zu scores missing or wrong%s\n", statistic, missing, players.size(),
                    failed ? " (a leaderboard read failed)" : "");
        good = false;
      }
    }
    return good;
  }

  // Picks the nearest rank and sorts the caller's vector in place. With 200 values, 0.99 gives
  // 0.99 * 199 + 0.5 = 197.51, so index 197 is returned.
  static double Percentile(std::vector<double>& values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
  }

  // The request count is the number of latency samples: busy answers and board reads are left out,
  // so 200 players who pass all five steps make 1,000. It needs the players still in place, hence
  // the call before they are cleared.
  void Report(const std::string& label, double seconds, bool complete, bool onBoards) {
    auto percentile = [&](double q) { return Percentile(latencies, q); };
    std::printf(
        "%-10s players %zu  requests %zu  failed %d  busy (retried) %d  time %.2f s  %.0f requests/s  p50 %.1f ms  "
        "p99 %.1f ms  peak memory %.0f MiB  scores on both boards: %s\n",
        label.c_str(), players.size(), latencies.size(), failures, busy, seconds,
        static_cast<double>(latencies.size()) / seconds, percentile(0.50), percentile(0.99), PeakMemoryMib(),
        complete && onBoards ? "all" : "NO");
    for (auto& [what, values] : perOperation) {
      std::printf("  %-10s p50 %8.1f ms  p99 %8.1f ms\n", what.c_str(), Percentile(values, 0.5),
                  Percentile(values, 0.99));
    }
    for (const auto& [what, count] : errors) std::printf("  %s x%d\n", what.c_str(), count);
    if (!complete) std::printf("  only %zu of %zu players finished in time\n", finished, players.size());
  }

  const Settings& settings;
  // The order of these members matters: the service is built from the clock and the server from
  // the service, and destruction runs the other way.
  SystemClock clock;
  BackendService service;
  BackendServer server;
  int port = 0;
  platform::MainThreadQueue queue;
  std::vector<Player> players;
  std::vector<double> latencies;
  std::map<std::string, int> errors;
  std::map<std::string, std::vector<double>> perOperation;
  // Each entry pairs the earliest time to ask again with the call that repeats the step.
  std::vector<std::pair<Steady::time_point, std::function<void()>>> retries;
  int failures = 0;
  int busy = 0;
  std::size_t finished = 0;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Load run of the game backend: simulated players over loopback through the game's client."};
  Settings settings;
  std::string storageChoice = "both";
  // The option is in KiB while the server setting is in bytes, so the default is divided here and
  // the parsed value multiplied back afterwards.
  std::size_t argonMemKib = settings.server.argonMemLimitBytes / 1024;
  app.add_option("--players", settings.players, "simulated players, all at once")
      ->capture_default_str()
      ->check(CLI::Range(1, 2000));
  app.add_option("--storage", storageChoice, "sqlite, postgres or both")
      ->capture_default_str()
      ->check(CLI::IsMember({"sqlite", "postgres", "both"}));
  app.add_option("--timeout-seconds", settings.timeoutSeconds, "give up after this long")->capture_default_str();
  app.add_option("--threads", settings.server.threads, "server threads for cheap requests")->capture_default_str();
  app.add_option("--hash-threads", settings.server.hashThreads, "server threads for password hashing")
      ->capture_default_str();
  app.add_option("--hash-queue", settings.server.hashQueue, "sign-ins and sign-ups that may wait for a hash")
      ->capture_default_str();
  app.add_option("--argon-ops", settings.server.argonOpsLimit, "Argon2id passes (the server's default)")
      ->capture_default_str();
  app.add_option("--argon-mem-kib", argonMemKib, "Argon2id memory in KiB (the server's default)")
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  settings.server.argonMemLimitBytes = argonMemKib * 1024;
  // Every simulated player comes from loopback, where the per-address limits would take them for one
  // very busy household.
  settings.server.maxConnectionsPerAddress = std::max(settings.server.maxConnectionsPerAddress, settings.players + 8);
  settings.server.registrationsPerAddress = 0;
  spdlog::set_level(spdlog::level::warn);

  std::printf("load run: %d players, Argon2id ops %llu mem %zu KiB, %d server threads, %d hash threads\n",
              settings.players, static_cast<unsigned long long>(settings.server.argonOpsLimit), argonMemKib,
              settings.server.threads, settings.server.hashThreads);
  bool good = true;
  try {
    // The choice "both" passes this test and the one for PostgreSQL below, so the two storages run
    // one after the other.
    if (storageChoice != "postgres") {
      char pattern[] = "/tmp/cryptmoor-load-XXXXXX";
      if (!mkdtemp(pattern)) throw std::runtime_error("cannot create a temporary folder");
      {
        // The inner block destroys the run and then the storage before the folder with the
        // database file is removed.
        SqliteStorage storage(std::string(pattern) + "/backend.sqlite");
        LoadRun run(storage, settings);
        // Run stands on the left of the && so that it is carried out whatever the earlier result
        // was.
        good = run.Run("SQLite") && good;
      }
      std::filesystem::remove_all(pattern);
    }
    if (storageChoice != "sqlite") {
      std::string why;
      auto postgres = TempPostgres::Start(&why);
      // A PostgreSQL that cannot be started is reported as skipped and leaves the result
      // unchanged.
      if (!postgres) {
        std::printf("PostgreSQL   skipped: %s\n", why.c_str());
      } else {
        // Declared after the temporary server, so the storage is destroyed while that server
        // object still exists.
        PostgresStorage storage(postgres->CreateDatabase(), 16);
        LoadRun run(storage, settings);
        good = run.Run("PostgreSQL") && good;
      }
    }
  } catch (const std::exception& e) {
    std::printf("load run failed: %s\n", e.what());
    return 1;
  }
  return good ? 0 : 1;
}
