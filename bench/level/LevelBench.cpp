// Floor generation per content floor, route finding across the largest floor fully revealed, and the
// end-of-turn rules of that floor.
#include <benchmark/benchmark.h>

#include <memory>

#include "level/AStarPathfinding.h"
#include "core/content/CatalogScope.h"
#include "level/Level.h"
#include "level/LevelGame.h"
#include "level/LevelGenerator.h"
#include "level/LevelInfo.h"
#include "level/Room.h"
#include "level/RoomConnection.h"
#include "level/StandaloneFloorServices.h"

namespace cryptmoor {
namespace {

CatalogScope& Content() {
  static CatalogScope scope(CRYPTMOOR_CONTENT_DIR);
  return scope;
}

// The floors are made outside a run: one set of stand-ins for every benchmark here.
StandaloneFloorServices& Tool() {
  static StandaloneFloorServices tool;
  return tool;
}

void BM_GenerateFloor(benchmark::State& state) {
  auto& floors = Content().Content().levelsInfo;
  const auto number = static_cast<int32_t>(state.range(0));
  if (static_cast<size_t>(number) > floors.size()) {
    state.SkipWithError("the content has no such floor");
    return;
  }
  LevelInfo& info = *floors[static_cast<size_t>(number - 1)];
  LevelGenerator generator(Tool().Services());
  int32_t seed = 1;
  for (auto _ : state) {
    auto level = generator.GenerateLevel(number, info.Description(seed), seed);
    benchmark::DoNotOptimize(level.get());
    seed += 7919;
  }
}
BENCHMARK(BM_GenerateFloor)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

// The largest floor of many seeds, fully revealed with every room typed, and its two farthest rooms.
struct RouteCase {
  std::unique_ptr<Level> level;
  Room* from = nullptr;
  Room* to = nullptr;
};

RouteCase& LargestFloor() {
  static RouteCase route = [] {
    RouteCase best;
    LevelGenerator generator(Tool().Services());
    auto& floors = Content().Content().levelsInfo;
    LevelInfo& info = *floors.back();
    for (int32_t seed = 0; seed < 200; ++seed) {
      auto level = generator.GenerateLevel(info.number, info.Description(seed), seed);
      if (!best.level || level->RoomCount() > best.level->RoomCount()) best.level = std::move(level);
    }
    Level& level = *best.level;
    for (Room* room : level.AllRooms()) {
      if (room->Type() == RoomType::Unknown) {
        level.ReplaceRoom(RoomType::Corridor, room, {.makeVisible = true});
      }
      if (Room* now = level.GetRoom(room->Location()); now && now->HasEnemy()) now->RemoveCharacter();
    }
    level.FlushDestroyed();
    level.RevealLevel(true);
    AStarPathfinding finder;
    size_t longest = 0;
    for (Room* a : level.AllRooms()) {
      for (Room* b : level.AllRooms()) {
        auto path = finder.FindPath(a, b, false);
        if (path && path->size() > longest) {
          longest = path->size();
          best.from = a;
          best.to = b;
        }
      }
    }
    return best;
  }();
  return route;
}

void BM_FindPathAcrossLargestFloor(benchmark::State& state) {
  RouteCase& route = LargestFloor();
  AStarPathfinding finder;
  size_t steps = 0;
  for (auto _ : state) {
    auto path = finder.FindPath(route.from, route.to, false);
    steps = path ? path->size() : 0;
    benchmark::DoNotOptimize(path);
  }
  state.counters["rooms"] = route.level->RoomCount();
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_FindPathAcrossLargestFloor)->Unit(benchmark::kMicrosecond);

// Registered after the route: its prisons fill with enemies as the turns go by. Chapels bless what they
// reach, prisons roll for a spawn until they hold one, turn-based items take their step.
void BM_FloorTurnRules(benchmark::State& state) {
  RouteCase& route = LargestFloor();
  LevelTurnEvent& turns = Tool().level.turnEvent;
  for (auto _ : state) turns.Invoke();
  state.counters["rooms"] = route.level->RoomCount();
  state.counters["subscribers"] = static_cast<double>(turns.Count());
}
BENCHMARK(BM_FloorTurnRules)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cryptmoor

BENCHMARK_MAIN();
