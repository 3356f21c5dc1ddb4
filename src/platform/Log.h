#pragma once
// Developer-facing lines go to the console and to cryptmoor.log in the data folder. Players never read
// these; they see localized console lines and dialogs.
#include <filesystem>

namespace cryptmoor::platform {

// Sets up the game's logger. `verbose` shows debug lines on the console too.
void InitLogging(const std::filesystem::path& dataDir, bool verbose = false);

}  // namespace cryptmoor::platform
