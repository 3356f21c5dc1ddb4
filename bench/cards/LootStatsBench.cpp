// The designers' loot statistics of every container and floor of the shipped content, and the cost of
// rolling a container's loot.
#include <benchmark/benchmark.h>

#include <memory>

#include "cards/CardGame.h"
#include "cards/ItemTemplate.h"
#include "cards/LootInfo.h"
#include "core/content/CatalogScope.h"
#include "platform/Random.h"

namespace cryptmoor {
namespace {

// Both benchmarks reach one shared instance through Content(), so the content is read once and
// outside their timed loops. The constructor gives the game its inflation level and top floor,
// then gathers the lootable templates that carry loot data. One benchmark computes the statistics
// of those containers and the other draws cards and gold from them; each stops with an error if
// the content did not load.
struct LoadedContent {
  LoadedContent() : scope(CRYPTMOOR_CONTENT_DIR) {
    game.inflationLevel = &scope.Content().inflationLevel;
    game.maxLevel = scope.Content().MaxLevel();
    for (const auto& templ : scope.Content().itemTemplates) {
      if (templ->IsLootable() && templ->loot) containers.push_back(templ.get());
    }
  }
  // Declared ahead of game and containers so that it is destroyed after them: both hold pointers
  // into its content.
  CatalogScope scope;
  platform::Random random;
  CardGame game{random};
  std::vector<const ItemTemplate*> containers;
};

LoadedContent& Content() {
  static LoadedContent content;
  return content;
}

void BM_LootStatisticsOfEveryContainerAndFloor(benchmark::State& state) {
  LoadedContent& content = Content();
  if (!content.scope.Ok()) {
    state.SkipWithError("content does not load");
    return;
  }
  size_t floors = 0;
  for (auto _ : state) {
    // Reset on each pass, so after the loop it holds one pass's count; the rate below multiplies
    // it by the iterations.
    floors = 0;
    for (const ItemTemplate* templ : content.containers) {
      // Works on a copy, so the shared template's own loot is not the object being calculated.
      LootInfo loot = *templ->loot;
      loot.CalculateStats(content.game.maxLevel, content.game);
      floors += loot.lootStats.size();
      benchmark::DoNotOptimize(loot.lootStats.data());
    }
  }
  state.counters["containers"] = static_cast<double>(content.containers.size());
  state.counters["floorStats"] = static_cast<double>(floors);
  state.counters["floorStats/s"] = benchmark::Counter(
      static_cast<double>(floors) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LootStatisticsOfEveryContainerAndFloor)->Unit(benchmark::kMicrosecond);

void BM_RollContainerLoot(benchmark::State& state) {
  LoadedContent& content = Content();
  if (!content.scope.Ok() || content.containers.empty()) {
    state.SkipWithError("no loot containers");
    return;
  }
  platform::Random random(1);
  size_t cards = 0;
  int32_t floor = 1;
  for (auto _ : state) {
    for (const ItemTemplate* templ : content.containers) {
      cards += templ->loot->RandomLoot(floor, random).size();
      benchmark::DoNotOptimize(templ->loot->RandomGold(floor, random));
    }
    // Cycles through floors 1 to maxLevel: with a maxLevel of 3, floor 2 gives 3 and floor 3 gives
    // 3 % 3 + 1 = 1.
    floor = floor % content.game.maxLevel + 1;
  }
  state.counters["cardsPerRoll"] = benchmark::Counter(
      static_cast<double>(cards) / static_cast<double>(state.iterations() * content.containers.size()));
}
BENCHMARK(BM_RollContainerLoot);

}  // namespace
}  // namespace cryptmoor

BENCHMARK_MAIN();
