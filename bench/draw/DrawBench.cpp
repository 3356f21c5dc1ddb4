// Frame-building cost of our own code (traversal, culling, sorting, batching, text layout, vertex arrays)
// with drawing submitted to a counting backend, the number of draw calls that leaves, the same frames
// through SFML under a display for reference, and the time to build the icon atlas.
#include "Gallery.h"

#include "platform/art/ArtLibrary.h"
#include "platform/art/FontLibrary.h"
#include "platform/draw/CountingBackend.h"
#include "platform/draw/Scene.h"
#include "platform/draw/SceneRenderer.h"
#include "platform/draw/SfmlBackend.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <SFML/Graphics.hpp>

#include <cstdlib>
#include <memory>
#include <string>

using namespace cryptmoor;
using namespace cryptmoor::platform;

namespace {
// Frames come from two sources: a synthetic scene shared through Large(), and a gallery that
// MakeGallery() creates for each call. A frame is built into a draw list and submitted with its
// atlas, either to a counter that reports draw calls, vertices and passes, or to an SFML window if
// there is a display. Both sources build one frame before any timing starts. The icon benchmarks
// stand apart and time the loading of the icon set and the filling of a new atlas.
const std::filesystem::path CONTENT = CRYPTMOOR_CONTENT_DIR;

struct LargeScene {
  // The order of these members matters: the art and font libraries are constructed from the atlas,
  // and the renderer from both libraries.
  TextureAtlas atlas{2048};
  ArtLibrary art{atlas};
  FontLibrary fonts{atlas};
  SceneRenderer renderer{art, fonts};
  Scene scene;
  // Caption nodes that live in the scene, kept here so a benchmark can change their text without
  // walking the tree.
  std::vector<Node*> labels;
  DrawList list;

  LargeScene() {
    spdlog::set_level(spdlog::level::err);
    art.LoadIcons(IconSet::DefaultDirectory());
    art.LoadCatalog(CONTENT / "art" / "sprites.json");
    fonts.LoadSystemFonts();
    std::vector<std::string> ids;
    for (auto& [id, look] : art.Catalog().All()) ids.push_back(id);
    // Keeps the modulo below from dividing by zero when the catalog is empty.
    if (ids.empty()) ids.push_back("ui/circle");
    // A floor of 20 × 20 rooms: a tile, four items and the occupant per room = 2,000 sprites + 200 captions.
    int sprites = 0;
    // The limit is tested between rooms, not between sprites. 400 rooms of 5 sprites reach 2,000
    // exactly at the last room, so it cuts nothing off at these sizes.
    for (int y = 0; y < 20 && sprites < 2000; ++y) {
      for (int x = 0; x < 20 && sprites < 2000; ++x) {
        Node& room = scene.root.CreateChild("room");
        room.position = {x * 250.0f, y * 150.0f};
        Node& tile = room.CreateChild("tile");
        tile.sprite = SpriteRenderer{};
        tile.sprite->spriteId = "ui/room-tile";
        tile.sprite->size = {246, 146};
        ++sprites;
        for (int k = 0; k < 4; ++k) {
          Node& item = room.CreateChild("item");
          item.position = {-90.0f + k * 60, -30};
          item.sortingOrder = 5;
          item.sprite = SpriteRenderer{};
          // Spreads the catalog over the floor the same way on each run: room (2, 1) starts at 14
          // + 13 = 27 and takes entries 27 to 30, wrapped at the catalog's size.
          item.sprite->spriteId = ids[(x * 7 + y * 13 + k) % ids.size()];
          item.sprite->size = {44, 44};
          ++sprites;
        }
        // A checkerboard: half of the 400 rooms get a caption.
        if ((x + y) % 2 == 0) {
          Node& label = room.CreateChild("caption");
          label.position = {0, 50};
          label.sortingOrder = 200;
          label.text = TextMesh{};
          label.text->text = "Room " + std::to_string(x) + "·" + std::to_string(y) + " 25 ₴";
          label.text->fontSize = 18;
          labels.push_back(&label);
        }
      }
    }
    Camera& cam = scene.AddCamera("level");
    // The middle of the room positions, which run from 0 to 4750 across and 0 to 2850 down. The
    // size below is half the view's height, so the view is 3120 units high and about 5547 wide at
    // 16:9, around a floor of roughly 5000 × 3000.
    cam.position = {2375, 1425};
    cam.size = 1560;  // the whole floor in view: nothing culled, the worst case
    Build();          // first frame rasterizes; measured frames reuse the atlas
  }
  // The same list serves every frame, so it is emptied first; it then gets the atlas's white UV
  // before the renderer fills it.
  void Build() {
    list.Clear();
    list.SetWhiteUv(atlas.WhiteUv());
    renderer.Build(scene, {1600, 900}, list);
  }
};

// Built on the first call, which callers make before their timed loop. The scene is shared and not
// reset, so captions changed by one benchmark stay changed for those that run after it.
LargeScene& Large() {
  static LargeScene scene;
  return scene;
}

void Report(benchmark::State& state, const CountingBackend& c) {
  state.counters["draw_calls"] = double(c.drawCalls);
  state.counters["vertices"] = double(c.vertices);
  state.counters["passes"] = double(c.passes);
}

void BM_LargeSceneFrame(benchmark::State& state) {
  LargeScene& s = Large();
  CountingBackend counter;
  for (auto _ : state) {
    s.Build();
    counter.Submit(s.list, s.atlas);
    benchmark::DoNotOptimize(s.list.Vertices().data());
  }
  Report(state, counter);
  // Fixed by the constructor's layout, 400 rooms × 5 sprites; change both together.
  state.counters["sprites"] = 2000;
  state.counters["texts"] = double(s.labels.size());
}
BENCHMARK(BM_LargeSceneFrame)->Unit(benchmark::kMicrosecond);

// Every frame a tenth of the captions change (damage numbers, prices): their layout is redone.
void BM_LargeSceneFrameWithChangingTexts(benchmark::State& state) {
  LargeScene& s = Large();
  CountingBackend counter;
  int frame = 0;
  for (auto _ : state) {
    // Frame 3 rewrites captions 3, 13, 23 and so on to "-3", 20 of the 200. A caption's turn comes
    // every tenth frame, and as 10 is not a multiple of 97 its new number always differs from its
    // last: "-3", then "-13".
    for (size_t i = frame % 10; i < s.labels.size(); i += 10)
      s.labels[i]->text->text = "-" + std::to_string(frame % 97);
    ++frame;
    s.Build();
    counter.Submit(s.list, s.atlas);
  }
  Report(state, counter);
}
BENCHMARK(BM_LargeSceneFrameWithChangingTexts)->Unit(benchmark::kMicrosecond);

std::unique_ptr<app::Gallery> MakeGallery(Vec2 screen) {
  spdlog::set_level(spdlog::level::err);
  auto g = std::make_unique<app::Gallery>();
  g->Load(CONTENT, IconSet::DefaultDirectory());
  g->SetScreenSize(screen);
  // This list is thrown away; the frame is built for its side effects on the gallery, after the
  // screen size is set.
  DrawList warm;
  g->BuildFrame(warm);
  return g;
}

void BM_GalleryFrame(benchmark::State& state) {
  auto g = MakeGallery(state.range(0) ? Vec2{900, 1600} : Vec2{1600, 900});
  DrawList list;
  CountingBackend counter;
  for (auto _ : state) {
    g->BuildFrame(list);
    counter.Submit(list, g->Atlas());
  }
  Report(state, counter);
  state.SetLabel(state.range(0) ? "portrait" : "landscape");
}
BENCHMARK(BM_GalleryFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_IconAtlasBuild(benchmark::State& state) {
  spdlog::set_level(spdlog::level::err);
  // Tests once, before timing, that the icon set loads, so the loop can call LoadIcons without
  // checking its result.
  IconSet probe;
  if (!probe.Load(IconSet::DefaultDirectory())) {
    state.SkipWithError("icon package not installed (run scripts/setup-deps)");
    return;
  }
  int built = 0;
  for (auto _ : state) {
    // Each pass needs an empty atlas and a new library, or Prewarm would meet the pictures of the
    // pass before. Their creation and loading stay off the clock; Prewarm and the destruction of
    // both at the end of the pass are on it.
    state.PauseTiming();
    auto atlas = std::make_unique<TextureAtlas>(2048);
    auto art = std::make_unique<ArtLibrary>(*atlas);
    art->LoadIcons(IconSet::DefaultDirectory());
    art->LoadCatalog(CONTENT / "art" / "sprites.json");
    state.ResumeTiming();
    built = art->Prewarm(int(state.range(0)));
  }
  state.counters["sprites"] = built;
  state.counters["px"] = double(state.range(0));
}
BENCHMARK(BM_IconAtlasBuild)->Arg(48)->Arg(128)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IconSetLoad(benchmark::State& state) {
  for (auto _ : state) {
    // A new set each pass, so every load starts from nothing.
    IconSet icons;
    if (!icons.Load(IconSet::DefaultDirectory())) {
      state.SkipWithError("icon package not installed (run scripts/setup-deps)");
      return;
    }
    benchmark::DoNotOptimize(icons.Count());
  }
}
BENCHMARK(BM_IconSetLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// Wall time of whole frames through SFML into a window (under Xvfb the software rasterizer dominates).
bool HasDisplay(benchmark::State& state) {
  // An unset and an empty variable both count as no display. The benchmark is then already marked
  // as skipped, and the caller only has to return.
  const char* d = std::getenv("DISPLAY");
  if (d && *d) return true;
  state.SkipWithError("no DISPLAY: run under xvfb-run for the SFML figures");
  return false;
}

void BM_LargeSceneFrameSfml(benchmark::State& state) {
  if (!HasDisplay(state)) return;
  LargeScene& s = Large();
  // The same 1600 × 900 that LargeScene::Build gives the renderer; keep the two equal.
  sf::RenderWindow window(sf::VideoMode(1600, 900), "bench", sf::Style::None);
  SfmlBackend backend(window);
  for (auto _ : state) {
    s.Build();
    window.clear();
    backend.Submit(s.list, s.atlas);
    window.display();
  }
  state.counters["draw_calls"] = double(backend.LastDrawCalls());
}
// Real time decides the iteration count and the rates, because time spent waiting or in the
// display server's process is not in this process's CPU time.
BENCHMARK(BM_LargeSceneFrameSfml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_GalleryFrameSfml(benchmark::State& state) {
  if (!HasDisplay(state)) return;
  auto g = MakeGallery({1600, 900});
  sf::RenderWindow window(sf::VideoMode(1600, 900), "bench", sf::Style::None);
  SfmlBackend backend(window);
  DrawList list;
  for (auto _ : state) {
    g->BuildFrame(list);
    window.clear();
    backend.Submit(list, g->Atlas());
    window.display();
  }
  state.counters["draw_calls"] = double(backend.LastDrawCalls());
}
BENCHMARK(BM_GalleryFrameSfml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
