#pragma once

#include <cstddef>
#include <string>

namespace cryptmoor::platform {

struct BackendSettings {
  // Sent with every login; also names the hosted service's address when baseUrl is empty.
  std::string titleId;
  // Empty means "https://<titleId>.playfabapi.com". Plain http:// is accepted only for a loopback host
  // (a local server during development and tests); anything else must be https.
  std::string baseUrl;
  long timeoutSeconds = 15;
  long connectTimeoutSeconds = 10;
  // A CA bundle for a self-hosted server with its own certificate authority; empty uses the system's.
  std::string caBundlePath;
  // An answer larger than this is refused: the game's answers are a few kilobytes at most.
  std::size_t maxResponseBytes = 1024 * 1024;
};

}  // namespace cryptmoor::platform
