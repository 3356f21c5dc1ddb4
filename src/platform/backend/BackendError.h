#pragma once

#include <string>

namespace cryptmoor::platform {

struct BackendError {
  // 0 when no HTTP answer arrived (no network, refused, timed out, bad settings).
  long httpStatus = 0;
  // The service's error name ("InvalidUsernameOrPassword", ...) or one of the client's own:
  // "ConnectionError", "InvalidResponse", "InvalidSettings", "NotLoggedIn".
  std::string error;
  int errorCode = 0;
  // Text for people; the game shows this one.
  std::string errorMessage;
};

}  // namespace cryptmoor::platform
