#pragma once
// Whole-file writes that a crash or a power cut cannot tear: the data goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the old file, so readers see the old or the new file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cryptmoor::platform {

// Creates missing parent folders. On failure answers false and, when given, fills `error`.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

// The whole file, or none when it cannot be read or is larger than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes = 64u << 20,
                                         std::string* error = nullptr);

}  // namespace cryptmoor::platform
