// cryptmoor-backend: the self-hostable game backend. It speaks plain HTTP; put a TLS-terminating
// reverse proxy in front of it for anything beyond loopback.
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "server/BackendServer.h"
#include "server/BackendService.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"
#include "server/SystemClock.h"

using namespace cryptmoor::server;

// Returns 2 for a usage error, 1 when storage or the socket fails at run time, and 0 after an
// orderly stop. The steps run in a fixed order: parse, convert units, split the listen address,
// block signals, build storage, service and server, bind, serve.
int main(int argc, char** argv) {
  CLI::App app{"Cryptmoor game backend: accounts, the daily challenge and leaderboards over HTTP.",
               "cryptmoor-backend"};
  ServerOptions options;
  std::string listen = "127.0.0.1:8642";
  std::string dbPath = "backend.sqlite";
  std::string postgresUrl;
  double sessionHours = 24;
  // The command line takes KiB while the option struct holds bytes, so the default is divided here
  // and the parsed value multiplied back after parsing. A limit of 67108864 bytes is shown in the
  // help as 65536.
  std::size_t argonMemKib = options.argonMemLimitBytes / 1024;
  int postgresConnections = 8;
  std::string logLevel = "info";

  app.add_option("--listen", listen, "HOST:PORT to listen on")->capture_default_str();
  // The pointer is kept so that --postgres can exclude this option. The exclusion looks at what
  // was typed, so the default path does not collide with --postgres.
  auto* db = app.add_option("--db", dbPath, "SQLite database file (the default storage)")->capture_default_str();
  app.add_option("--postgres", postgresUrl,
                 "PostgreSQL connection URL instead of SQLite (or set CRYPTMOOR_BACKEND_POSTGRES, which keeps a "
                 "password out of the process list)")
      ->excludes(db);
  app.add_option("--title-id", options.titleId, "title id that logins must name")->capture_default_str();
  app.add_option("--session-hours", sessionHours, "hours a session ticket stays valid")->capture_default_str();
  app.add_option("--max-body-bytes", options.maxBodyBytes, "largest request body accepted")->capture_default_str();
  app.add_option("--argon-ops", options.argonOpsLimit, "Argon2id passes")->capture_default_str();
  app.add_option("--argon-mem-kib", argonMemKib, "Argon2id memory in KiB")->capture_default_str();
  app.add_option("--login-failures-per-account", options.loginFailuresPerAccount,
                 "failed logins per account within the window before logins are refused")
      ->capture_default_str();
  app.add_option("--login-failures-per-address", options.loginFailuresPerAddress,
                 "failed logins per client address within the window")
      ->capture_default_str();
  app.add_option("--login-window-seconds", options.loginWindowSeconds, "length of the login limit window")
      ->capture_default_str();
  app.add_option("--registrations-per-address", options.registrationsPerAddress,
                 "new accounts per client address within the registration window (0: no limit)")
      ->capture_default_str();
  app.add_option("--registration-window-seconds", options.registrationWindowSeconds,
                 "length of the registration limit window")
      ->capture_default_str();
  app.add_option("--threads", options.threads, "threads for cheap requests")->capture_default_str();
  app.add_option("--hash-threads", options.hashThreads,
                 "password hashes run at once (each holds --argon-mem-kib of memory)")
      ->capture_default_str()
      ->check(CLI::Range(1, 256));
  app.add_option("--hash-queue", options.hashQueue,
                 "sign-ins and sign-ups that may wait for a hash thread; more are refused as busy")
      ->capture_default_str();
  // The options hold milliseconds and the user types seconds. Dividing by 1000.0 keeps fractions,
  // so 1500 becomes 1.5. This has to happen before add_option, because capture_default_str copies
  // the current value into the help text.
  double requestTimeout = options.requestTimeoutMs / 1000.0;
  double idleTimeout = options.idleTimeoutMs / 1000.0;
  app.add_option("--request-timeout-seconds", requestTimeout,
                 "time a client has to send one whole request, head and body")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--idle-timeout-seconds", idleTimeout, "time a kept-alive connection may wait for its next request")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--max-connections", options.maxConnections, "open client connections at most")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000000));
  app.add_option("--max-connections-per-address", options.maxConnectionsPerAddress,
                 "open connections per client address (IPv6: per /64); the trusted proxy is exempt")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000000));
  app.add_option("--postgres-connections", postgresConnections, "PostgreSQL connection pool size")
      ->capture_default_str();
  app.add_option("--trusted-proxy", options.trustedProxy,
                 "address of the reverse proxy whose X-Forwarded-For header names the client");
  app.add_option("--log-level", logLevel, "trace, debug, info, warn, error")->capture_default_str();
  // CLI11 reports --help by throwing as well. app.exit prints the help or the error message and
  // returns 0 for the help case alone.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A usage error exits 2, which the systemd unit does not restart on.
    return app.exit(e) == 0 ? 0 : 2;
  }

  spdlog::set_default_logger(spdlog::stderr_color_mt("cryptmoor-backend"));
  spdlog::set_level(spdlog::level::from_str(logLevel));
  // Fractions of an hour are accepted: 0.5 becomes 1800 seconds. The cast drops any part of a
  // second.
  options.sessionLifetimeSeconds = static_cast<int64_t>(sessionHours * 3600);
  options.argonMemLimitBytes = argonMemKib * 1024;
  options.requestTimeoutMs = static_cast<int>(requestTimeout * 1000);
  options.idleTimeoutMs = static_cast<int>(idleTimeout * 1000);
  // The environment is consulted only when --postgres gave nothing, so the command line wins.
  // getenv returns null for an unset variable, which must not be assigned to a string.
  if (postgresUrl.empty()) {
    if (const char* fromEnvironment = std::getenv("CRYPTMOOR_BACKEND_POSTGRES")) postgresUrl = fromEnvironment;
  }

  // Searching from the right leaves the colons of an IPv6 address in the host part: "[::1]:8642"
  // splits into "[::1]" and 8642, and the brackets are then removed to give "::1". Without a colon
  // the port becomes -1 and the check below refuses it.
  std::size_t colon = listen.rfind(':');
  int port = colon == std::string::npos ? -1 : std::atoi(listen.c_str() + colon + 1);
  std::string host = colon == std::string::npos ? std::string() : listen.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  // Port 0 takes a free port; the log line below names it.
  if (host.empty() || port < 0 || port > 65535 || listen.substr(colon + 1).empty()) {
    spdlog::error("--listen wants HOST:PORT, for example 127.0.0.1:8642");
    return 2;
  }

  // Signals are taken by one waiting thread, so the request threads never see them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // A new thread inherits the mask of its creator, so this must come before anything below starts
  // a thread. sigwait also needs the signals to be blocked in the thread that waits for them.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    // Declaration order matters here: locals are destroyed in reverse, so the server goes first,
    // then the service, and only then the clock and the storage they were given.
    std::unique_ptr<Storage> storage;
    if (!postgresUrl.empty()) {
      storage = std::make_unique<PostgresStorage>(postgresUrl, postgresConnections);
      spdlog::info("storage: PostgreSQL");
    } else {
      storage = std::make_unique<SqliteStorage>(dbPath);
      spdlog::info("storage: SQLite file {}", dbPath);
    }
    SystemClock clock;
    BackendService service(*storage, clock, options);
    BackendServer server(service, options);
    // Binding before the stopper thread exists keeps the failure path simple, since returning past
    // an unjoined std::thread would terminate the process. The result differs from port when port
    // 0 was asked for.
    int boundPort = server.Bind(host, port);
    if (boundPort < 0) {
      spdlog::error("cannot listen on {}", listen);
      return 1;
    }
    std::thread stopper([&] {
      int received = 0;
      sigwait(&signals, &received);
      spdlog::info("stopping on signal {}", received);
      server.Stop();
    });
    // An IPv6 host gets its brackets back, so that the colon before the port stays distinct in the
    // logged URL.
    std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    spdlog::info("serving title {} on http://{}:{}", options.titleId, shownHost, boundPort);
    server.Serve();
    // A thread stays joinable after its function has returned, so this runs on both ways out of
    // Serve. SIGTERM is blocked in the stopper, so it wakes sigwait instead of ending the process.
    if (stopper.joinable()) {
      // Serve can also end on its own (a socket error); wake the waiting thread so it can leave.
      pthread_kill(stopper.native_handle(), SIGTERM);
      stopper.join();
    }
    return 0;
  } catch (const std::exception& e) {
    spdlog::error("{}", e.what());
    return 1;
  }
}
