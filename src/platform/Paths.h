#pragma once
// Where the game keeps its files. Per-user data follows the XDG rules; --data-dir or CRYPTMOOR_DATA_DIR
// move everything (saves, records, preferences, the log) into one folder, which is what tests always do.
#include <filesystem>

namespace cryptmoor::platform {

// Saves, records, statistics and the log.
std::filesystem::path DataDir();
// The preferences file.
std::filesystem::path PreferencesFile();
// The installed game's read-only data folder (content/, icons/), found from where the executable itself
// lies; empty when the game is not installed (it runs from its build tree).
std::filesystem::path InstalledDataDir();
// The game's content folder (JSON data and term tables): the override, CRYPTMOOR_CONTENT_DIR, the installed
// data, else the source tree's for a game run from its build tree.
std::filesystem::path ContentDir();
// The vector icon collection's folder (icons.json): CRYPTMOOR_ICON_DIR, the installed data, else the folder
// the build installed the icon package into.
std::filesystem::path IconDir();

// Overrides for the command line and tests; an empty path removes the override.
void SetDataDirOverride(const std::filesystem::path& dir);
void SetContentDirOverride(const std::filesystem::path& dir);

}  // namespace cryptmoor::platform
