#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/BackendClient.h"
#include "platform/backend/MainThreadQueue.h"
#include "server/BackendServer.h"
#include "server/BackendService.h"
#include "server/ManualClock.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"
#include "server/testing/TempPostgres.h"

namespace cryptmoor::server::test {

using platform::BackendClient;
using platform::BackendError;
using platform::MainThreadQueue;

enum class StorageKind { Sqlite, Postgres };

inline std::string KindName(const testing::TestParamInfo<StorageKind>& info) {
  return info.param == StorageKind::Sqlite ? "Sqlite" : "Postgres";
}

// 2030-06-15 12:00 UTC: "today" in every test, far from a day boundary.
constexpr int64_t NOON = 1907841600;
constexpr int64_t DAY = 86400;

// One PostgreSQL server per test process, started on first use.
inline TempPostgres* SharedPostgres(std::string* why) {
  static std::string reason;
  static std::unique_ptr<TempPostgres> server = TempPostgres::Start(&reason);
  if (why) *why = reason;
  return server.get();
}

// A fresh folder under the system's temporary folder, removed with the object.
struct TempFolder {
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cryptmoor-test-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// Opens an empty store of the given kind; skips the test when PostgreSQL cannot run here.
class StoreMaker {
 public:
  std::unique_ptr<Storage> Open(StorageKind kind) {
    if (kind == StorageKind::Sqlite) return std::make_unique<SqliteStorage>(SqlitePath());
    return std::make_unique<PostgresStorage>(PostgresUrl(), 4);
  }
  // The same database again (for reopening); call after Open.
  std::unique_ptr<Storage> Reopen(StorageKind kind) {
    if (kind == StorageKind::Sqlite) return std::make_unique<SqliteStorage>(SqlitePath());
    return std::make_unique<PostgresStorage>(url, 4);
  }
  std::string SqlitePath() const { return folder.path + "/backend.sqlite"; }
  std::string PostgresUrl() {
    std::string why;
    TempPostgres* postgres = SharedPostgres(&why);
    if (!postgres) return {};
    url = postgres->CreateDatabase();
    return url;
  }
  static bool PostgresAvailable(std::string* why) { return SharedPostgres(why) != nullptr; }
  std::string url;

 private:
  TempFolder folder;
};

#define SKIP_WITHOUT_POSTGRES(kind)                                                 \
  do {                                                                              \
    std::string why_;                                                               \
    if ((kind) == StorageKind::Postgres && !StoreMaker::PostgresAvailable(&why_)) { \
      GTEST_SKIP() << "PostgreSQL storage not tested: " << why_;                    \
    }                                                                               \
  } while (0)

inline ServerOptions TestOptions() {
  ServerOptions options;
  options.titleId = "CRYPTMOOR";
  options.argonOpsLimit = 1;
  options.argonMemLimitBytes = 8 * 1024;
  options.sessionLifetimeSeconds = 3 * 86400;  // outlives the "tomorrow" of the tests
  options.threads = 8;
  return options;
}

// A running server on a free loopback port, with the game's real client pointed at it.
class Backend {
 public:
  explicit Backend(StorageKind kind, ServerOptions options = TestOptions())
      : storage(maker.Open(kind)), service(*storage, clock, options), server(service, options) {
    port = server.Bind("127.0.0.1", 0);
    server.Start();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  std::unique_ptr<BackendClient> NewClient() {
    platform::BackendSettings settings;
    settings.titleId = "CRYPTMOOR";
    settings.baseUrl = Url();
    return std::make_unique<BackendClient>(settings, queue);
  }

  ManualClock clock{NOON};
  StoreMaker maker;
  std::unique_ptr<Storage> storage;
  BackendService service;
  BackendServer server;
  MainThreadQueue queue;
  int port = 0;
};

// The main loop in miniature: pumps callbacks until `done` or a generous deadline.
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

template <typename T>
struct Outcome {
  std::optional<T> value;
  std::optional<BackendError> error;
  std::string ErrorName() const { return error ? error->error : std::string("(success)"); }
};

// Issues one call through the client and waits for its answer on this (the main) thread.
template <typename T, typename Issue>
Outcome<T> Await(MainThreadQueue& queue, Issue issue) {
  Outcome<T> outcome;
  bool done = false;
  issue(
      [&](const T& value) {
        outcome.value = value;
        done = true;
      },
      [&](const BackendError& error) {
        outcome.error = error;
        done = true;
      });
  EXPECT_TRUE(PumpUntil(queue, [&] { return done; })) << "no answer arrived";
  return outcome;
}

}  // namespace cryptmoor::server::test
