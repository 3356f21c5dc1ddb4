#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cryptmoor::server {

struct ServerOptions {
  // Logins and registrations must name this title.
  std::string titleId = "CRYPTMOOR";
  int64_t sessionLifetimeSeconds = 24 * 3600;
  // Every request of the game is well under a kilobyte; anything near this is not from the game.
  std::size_t maxBodyBytes = 16 * 1024;
  // Argon2id cost. libsodium's "interactive" level is the floor a public server should use.
  uint64_t argonOpsLimit = 2;
  std::size_t argonMemLimitBytes = 64u * 1024 * 1024;
  // Sign-in attempts allowed per window, counted in the database so every server process shares them. An
  // attempt is counted before its password is checked and forgotten when the password was right. The
  // account's limit counts per account and address, so guesses from elsewhere never lock its owner out.
  int loginFailuresPerAccount = 5;
  int loginFailuresPerAddress = 30;
  int64_t loginWindowSeconds = 15 * 60;
  // New accounts per client address and window.
  int registrationsPerAddress = 10;
  int64_t registrationWindowSeconds = 3600;
  // Threads for cheap requests. They only run handlers: connections are read and written by the front.
  int threads = 32;
  // Threads for the requests that hash a password, each holding argonMemLimitBytes while it hashes, and
  // how many such requests may wait for one; beyond that they are refused as busy.
  int hashThreads = 3;
  std::size_t hashQueue = 64;
  // Head and body of a request must arrive within this; an idle kept-alive connection is closed after
  // idleTimeoutMs; an answer must be taken within writeTimeoutMs.
  int requestTimeoutMs = 5000;
  int idleTimeoutMs = 5000;
  int writeTimeoutMs = 5000;
  int maxConnections = 1024;
  int maxConnectionsPerAddress = 32;
  // When requests arrive through a reverse proxy at this address, the client's address is read from
  // the last X-Forwarded-For entry; from any other peer that header is ignored. The proxy's own
  // connections are not capped per address (it should cap its clients itself).
  std::string trustedProxy;
};

}  // namespace cryptmoor::server
