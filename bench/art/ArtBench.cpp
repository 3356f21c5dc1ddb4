// What loading the art costs: the main menu's pictures (catalog and icons read, the interface surfaces,
// the heroes' portraits and figures, the background floor seen from afar) and every picture a floor can
// show at the normal zoom of a 1600 × 900 window (rooms at 768 px, rock at 512, characters and items at
// their drawn sizes), each from a cold library, as the game meets them on first draw.
#include "platform/art/ArtLibrary.h"
#include "platform/art/ProceduralTextures.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

using namespace cryptmoor::platform;

namespace {
const std::filesystem::path CONTENT = CRYPTMOOR_CONTENT_DIR;

bool InGroup(const std::string& id, std::initializer_list<const char*> groups) {
  for (const char* g : groups) {
    if (id.rfind(std::string(g) + "/", 0) == 0) return true;
  }
  return false;
}

// Pixels per world unit at the normal zoom (camera size 150 on a 900 px window: 3 px per unit).
constexpr float NORMAL_ZOOM = 3.0f, FAR_ZOOM = 1.0f;

int Load(ArtLibrary& art) {
  art.LoadIcons(IconSet::DefaultDirectory());
  art.LoadCatalog(CONTENT / "art" / "sprites.json");
  return int(art.Catalog().All().size());
}

int DrawSet(ArtLibrary& art, std::initializer_list<const char*> groups, float pixelsPerUnit) {
  int built = 0;
  for (auto& [id, look] : art.Catalog().All()) {
    if (!InGroup(id, groups)) continue;
    built += art.Find(id, std::max(look.size.x, look.size.y) * pixelsPerUnit).Valid();
  }
  return built;
}

void BM_MainMenuArt(benchmark::State& state) {
  spdlog::set_level(spdlog::level::err);
  for (auto _ : state) {
    TextureAtlas atlas(2048);
    ArtLibrary art(atlas);
    int n = Load(art);
    for (const std::string& id : ProceduralTextures::Ids()) n += art.Find(id, 0).Valid();
    n += DrawSet(art, {"avatars", "ui"}, 2.0f);                           // portraits and buttons
    n += DrawSet(art, {"heroes", "armor", "weapons"}, 4.0f);              // the hero on the new-game screen
    n += DrawSet(art, {"rooms", "background", "connections"}, FAR_ZOOM);  // the menu's floor, far away
    benchmark::DoNotOptimize(n);
    state.counters["atlasPages"] = atlas.PageCount();
  }
}
BENCHMARK(BM_MainMenuArt)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FullFloorArt(benchmark::State& state) {
  spdlog::set_level(spdlog::level::err);
  for (auto _ : state) {
    TextureAtlas atlas(2048);
    ArtLibrary art(atlas);
    int n = Load(art);
    n += DrawSet(art,
                 {"rooms", "background", "connections", "items", "heroes", "enemies", "shopkeeper", "armor",
                  "weapons", "gold"},
                 NORMAL_ZOOM);
    benchmark::DoNotOptimize(n);
    state.counters["atlasPages"] = atlas.PageCount();
  }
}
BENCHMARK(BM_FullFloorArt)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// One room picture at the battle zoom, the largest raster the game makes.
void BM_RoomAtBattleZoom(benchmark::State& state) {
  spdlog::set_level(spdlog::level::err);
  TextureAtlas atlas(2048);
  ArtLibrary art(atlas);
  Load(art);
  const SpriteLook* look = art.Catalog().Find("rooms/library");
  for (auto _ : state) benchmark::DoNotOptimize(art.Render(*look, 1500));
}
BENCHMARK(BM_RoomAtBattleZoom)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
