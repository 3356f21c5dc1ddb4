#pragma once
// The drawn game as the interface benchmarks run it: the content, a throwaway data folder, English, and the
// interface started on a window size of the benchmark's choosing, with frames built for the counting backend
// rather than a GPU.
#include "core/content/CatalogScope.h"
#include "core/game/Game.h"
#include "platform/Localization.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/art/IconSet.h"
#include "platform/draw/CountingBackend.h"
#include "platform/draw/DrawList.h"
#include "ui/screens/GameInterface.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace cryptmoor::bench {

struct DrawnGame {
  std::filesystem::path data;
  std::unique_ptr<CatalogScope> catalogs;
  std::unique_ptr<Game> game;
  std::unique_ptr<GameInterface> ui;
  platform::DrawList list;

  explicit DrawnGame(platform::Vec2 size) {
    const std::filesystem::path content = CRYPTMOOR_CONTENT_DIR;
    spdlog::set_level(spdlog::level::err);
    std::string tmpl = (std::filesystem::temp_directory_path() / "cryptmoor-bench-ui-XXXXXX").string();
    data = mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::temp_directory_path();
    platform::SetDataDirOverride(data);
    platform::SetGlobalPreferences(platform::Preferences());
    platform::SetGlobalLocalization(platform::Localization(content / "lang"));
    platform::GlobalLocalization().SetCurrentLanguage("en");
    catalogs = std::make_unique<CatalogScope>(content);
    game = std::make_unique<Game>(*catalogs);
    ui = std::make_unique<GameInterface>(*game, GameInterface::Options{});
    ui->Load(content, platform::IconSet::DefaultDirectory());
    ui->Start(size);
  }
  ~DrawnGame() {
    ui.reset();
    game.reset();
    catalogs.reset();
    platform::SetDataDirOverride({});
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  // One picture built from the game's state as it stands and handed to the counting backend.
  void Draw(platform::CountingBackend& counter) {
    ui->BuildFrame(list);
    counter.Submit(list, ui->Atlas());
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  DrawnGame(const DrawnGame&) = delete;
  DrawnGame& operator=(const DrawnGame&) = delete;
};

}  // namespace cryptmoor::bench
