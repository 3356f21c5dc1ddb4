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
  // Failed logins allowed per window before further attempts are refused, per account and per address.
  int loginFailuresPerAccount = 5;
  int loginFailuresPerAddress = 30;
  int64_t loginWindowSeconds = 15 * 60;
  // Request threads. Each kept-alive client connection holds one while it is open.
  int threads = 32;
  // When requests arrive through a reverse proxy at this address, the client's address is read from
  // the last X-Forwarded-For entry; from any other peer that header is ignored.
  std::string trustedProxy;
};

}  // namespace cryptmoor::server
