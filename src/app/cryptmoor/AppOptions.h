#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace cryptmoor::app {

// What the command line asked of one start of the game.
struct AppOptions {
  bool headless = false;   // no window; virtual time as fast as the CPU allows
  bool portrait = false;   // 900 × 1600 instead of 1600 × 900
  long long frames = -1;   // quit after this many ticks; -1 runs until closed
  std::string screenshot;  // write the last frame to this PNG, then quit
  std::string dataDir;
  std::string language;
  bool verbose = false;
  std::string script;           // play this script on virtual time, then quit
  std::string dumpState;        // write the game's state as JSON when quitting
  std::string backend;          // the game backend's address; empty: off
  std::optional<int32_t> seed;  // new ordinary runs use this dungeon
};

}  // namespace cryptmoor::app
