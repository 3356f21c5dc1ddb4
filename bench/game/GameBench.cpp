// A headless run in fast-forward: the hero paces between its first two rooms, one step a tick, each step a
// turn (every end-of-turn subscriber runs: rooms, items, enemies, the hero), and a floor change now and then.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "characters/Player.h"
#include "core/actions/PlayerAction.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "core/content/CatalogScope.h"
#include "level/Level.h"
#include "level/Room.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"

namespace cryptmoor {
namespace {

// A temporary data folder and an empty in-memory preference store for the life of a benchmark.
struct TempData {
  TempData() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "cryptmoor-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
    platform::SetDataDirOverride(path);
    platform::SetGlobalPreferences(platform::Preferences());
  }
  ~TempData() {
    platform::SetDataDirOverride({});
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// A game over the shipped content, its files in a temporary folder, with a run past its wake-up slide and
// opening tour, ready for input.
struct StartedRun {
  StartedRun() : catalogs(CRYPTMOOR_CONTENT_DIR), game(catalogs) {
    game.Manager().StartNewGame("Monk", 7);
    game.actions.Enqueue(ActionNames::DISMISS_SLIDE);
    game.StepSeconds(6.5);
  }
  TempData data;
  CatalogScope catalogs;
  Game game;
};

void BM_TurnsFastForward(benchmark::State& state) {
  StartedRun run;
  Game& game = run.game;
  GameManager& manager = game.Manager();
  manager.GetPlayer()->GodMode();

  int64_t turns = 0;
  for (auto _ : state) {
    const int32_t before = manager.TurnNumber();
    // Fed by hand: a hero who starves ends the run and the benchmark with it.
    if (before % 64 == 0) manager.GetPlayer()->SetHunger(100.0f);
    // Skip-turn presses at tick boundaries, as fast as the loop can apply them.
    game.actions.Enqueue(ActionNames::SKIP_TURN);
    game.Tick();
    turns += manager.TurnNumber() - before;
  }
  state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurnsFastForward)->Unit(benchmark::kMicrosecond);

void BM_FloorChange(benchmark::State& state) {
  StartedRun run;
  Game& game = run.game;
  GameManager& manager = game.Manager();
  for (auto _ : state) {
    // Down and back up: one generation the first time, rebuilds from snapshots after, a save each time.
    manager.NextLevel();
    game.Tick();
    manager.PreviousLevel();
    game.Tick();
  }
}
BENCHMARK(BM_FloorChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cryptmoor

BENCHMARK_MAIN();
