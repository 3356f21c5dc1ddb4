// Our own work per frame of the drawn interface, submitted to the counting backend (no GPU): the main menu
// over its drifting background floor, and the level screen standing still. One tick of the game plus the
// frame built from its state is what the window pays for each picture.
#include "core/game/Game.h"
#include "core/content/CatalogScope.h"
#include "platform/Localization.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/art/IconSet.h"
#include "platform/draw/CountingBackend.h"
#include "ui/UIManager.h"
#include "ui/screens/GameInterface.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace cryptmoor;

namespace {
const std::filesystem::path CONTENT = CRYPTMOOR_CONTENT_DIR;

struct Window {
  std::filesystem::path data;
  std::unique_ptr<CatalogScope> catalogs;
  std::unique_ptr<Game> game;
  std::unique_ptr<GameInterface> ui;
  platform::DrawList list;

  explicit Window(platform::Vec2 size) {
    spdlog::set_level(spdlog::level::err);
    std::string tmpl = (std::filesystem::temp_directory_path() / "cryptmoor-bench-ui-XXXXXX").string();
    data = mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::temp_directory_path();
    platform::SetDataDirOverride(data);
    platform::SetGlobalPreferences(platform::Preferences());
    platform::SetGlobalLocalization(platform::Localization(CONTENT / "lang"));
    platform::GlobalLocalization().SetCurrentLanguage("en");
    catalogs = std::make_unique<CatalogScope>(CONTENT);
    game = std::make_unique<Game>(*catalogs);
    ui = std::make_unique<GameInterface>(*game, GameInterface::Options{});
    ui->Load(CONTENT, platform::IconSet::DefaultDirectory());
    ui->Start(size);
    // Past the menu's fade: the steady state the window sits in.
    for (int i = 0; i < 120; ++i) game->Tick();
    ui->BuildFrame(list);
  }
  ~Window() {
    ui.reset();
    game.reset();
    catalogs.reset();
    platform::SetDataDirOverride({});
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
};

void Report(benchmark::State& state, const platform::CountingBackend& counter) {
  state.counters["draw_calls"] = static_cast<double>(counter.drawCalls);
  state.counters["vertices"] = static_cast<double>(counter.vertices);
  state.counters["passes"] = static_cast<double>(counter.passes);
}

void BM_MainMenuFrame(benchmark::State& state) {
  const platform::Vec2 size = state.range(0) ? platform::Vec2{900, 1600} : platform::Vec2{1600, 900};
  Window window(size);
  platform::CountingBackend counter;
  for (auto _ : state) {
    window.game->Tick();
    window.ui->BuildFrame(window.list);
    counter.Submit(window.list, window.ui->Atlas());
    benchmark::DoNotOptimize(window.list.Vertices().data());
  }
  Report(state, counter);
  state.counters["drifting"] = window.ui->Camera().IsAutoMoving() ? 1 : 0;
}
BENCHMARK(BM_MainMenuFrame)->Arg(0)->Arg(1)->ArgName("portrait")->Unit(benchmark::kMicrosecond);

// A tick where nothing changes on screen: what an idle window pays sixty times a second without drawing.
void BM_IdleTickOnTheCreditsScreen(benchmark::State& state) {
  Window window({1600, 900});
  window.game->ui.SetScreen(ScreenType::Credits, false);
  for (int i = 0; i < 60; ++i) window.game->Tick();
  window.ui->BuildFrame(window.list);
  for (auto _ : state) {
    window.game->Tick();
    benchmark::DoNotOptimize(window.ui->NeedsRedraw());
  }
  state.counters["needs_redraw"] = window.ui->NeedsRedraw() ? 1 : 0;
}
BENCHMARK(BM_IdleTickOnTheCreditsScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
