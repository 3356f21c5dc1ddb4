#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/BackendSettings.h"

namespace cryptmoor::platform {

// Decides where requests go, and refuses an address that would send passwords and tickets in the clear
// to another machine.
class BackendAddress {
 public:
  // The base address without a trailing slash, or nullopt with the reason in `why`.
  static std::optional<std::string> Resolve(const BackendSettings& settings, std::string* why = nullptr);

  static bool IsValidTitleId(std::string_view titleId);
  static bool IsLoopbackHost(std::string_view host);
};

}  // namespace cryptmoor::platform
