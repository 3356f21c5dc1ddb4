#pragma once
// Where the game keeps its files. Per-user data follows the XDG rules; --data-dir or CRYPTMOOR_DATA_DIR
// move everything (saves, records, preferences, the log) into one folder, which is what tests always do.
#include <filesystem>

namespace cryptmoor::platform {

// Saves, records, statistics and the log.
std::filesystem::path DataDir();
// The preferences file.
std::filesystem::path PreferencesFile();
// The game's content folder (JSON data and term tables).
std::filesystem::path ContentDir();

// Overrides for the command line and tests; an empty path removes the override.
void SetDataDirOverride(const std::filesystem::path& dir);
void SetContentDirOverride(const std::filesystem::path& dir);

}  // namespace cryptmoor::platform
