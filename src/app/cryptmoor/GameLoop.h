#pragma once
// The main loop. One thread; each tick runs the game's work in a fixed order, and the window is redrawn
// only when something on it changed or is animating, so an idle game sleeps.
#include "AppOptions.h"

#include <memory>

#include "core/game/Game.h"
#include "core/content/CatalogScope.h"

namespace cryptmoor::app {

class GameLoop {
 public:
  explicit GameLoop(const AppOptions& options) : options(options) {}
  ~GameLoop();
  // Loads and checks the content and makes the game; false (with the reason printed) when the content is
  // broken, as playing on would only fail later.
  bool Load();
  // Both answer the process exit code.
  int RunHeadless();
  int RunWindow();

 private:
  void Tick();
  bool FramesDone() const { return options.frames >= 0 && ticksRun >= options.frames; }

  const AppOptions& options;
  std::unique_ptr<CatalogScope> catalogs;
  std::unique_ptr<Game> game;
  long long ticksRun = 0;
};

}  // namespace cryptmoor::app
