#pragma once
// The main loop. One thread; each tick runs the game's work in a fixed order, and the window is redrawn
// only when something on it changed or is animating, so an idle game sleeps.
#include "AppOptions.h"

#include "platform/TimeServices.h"

namespace cryptmoor::app {

class GameLoop {
 public:
  explicit GameLoop(const AppOptions& options) : options(options) {}
  // Both answer the process exit code.
  int RunHeadless();
  int RunWindow();

 private:
  void Tick();
  bool FramesDone() const { return options.frames >= 0 && ticksRun >= options.frames; }

  const AppOptions& options;
  platform::TimeServices time;
  long long ticksRun = 0;
};

}  // namespace cryptmoor::app
