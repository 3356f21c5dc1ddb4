#pragma once
// Whole-file writes that a crash or a power cut cannot tear: the data goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the old file, so readers see the old or the new file.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cryptmoor::platform {

// Creates missing parent folders. On failure answers false and, when given, fills `error`.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

// The whole file, or none when it cannot be read or is larger than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes = 64u << 20,
                                         std::string* error = nullptr);

// A write that dies between creating its temporary file and renaming it leaves "<name>.tmp-XXXXXX" behind.
// Removes those in `folder` whose <name> `isOurs` accepts and that were last written over `minAge` ago (a
// younger one may be a write of another running copy of the game). Answers how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::function<bool(const std::string&)>& isOurs,
                           std::chrono::seconds minAge = std::chrono::seconds(60));

}  // namespace cryptmoor::platform
