#pragma once
// What the game shows and holds, as JSON for scripts and tests: the screens, popups, dialogs, the consoles'
// lines, every visible widget with its window rectangle, the camera, the language and the run.
#include <nlohmann/json.hpp>

namespace cryptmoor {

class GameInterface;

nlohmann::json DumpState(GameInterface& interface);

}  // namespace cryptmoor
