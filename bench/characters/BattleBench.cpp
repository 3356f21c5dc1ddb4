// Whole headless battles per second: the floor-5 enemy most likely to spawn against a fresh Warrior,
// on the clock that jumps over idle time.
#include <benchmark/benchmark.h>

#include "sim/BattleSimulation.h"
#include "characters/EnemyTemplate.h"
#include "characters/PlayerTemplate.h"
#include "core/content/CatalogScope.h"

namespace cryptmoor {
namespace {

// Picks one hero and one enemy from the loaded content, then plays a complete battle between them
// in each iteration. The throughput counts battles, and heroWinRate is the share the hero won.
constexpr int32_t FLOOR = 5;

void BM_BattleFloor5(benchmark::State& state) {
  CatalogScope scope(CRYPTMOOR_CONTENT_DIR);
  if (!scope.Ok()) {
    state.SkipWithError("content does not load");
    return;
  }
  ContentSet& content = scope.Content();
  const PlayerTemplate* hero = nullptr;
  for (const auto& h : content.heroTemplates) {
    if (h->heroType == HeroType::Warrior) hero = h.get();
  }
  const EnemyTemplate* enemy = nullptr;
  for (const auto& e : content.enemyTemplates) {
    // The strict comparison keeps the earlier enemy on a tie: weights 2, 5, 5 choose the second.
    // The first enemy is taken whatever its weight.
    if (!enemy || e->levelProbabilityModifiers.GetValue(FLOOR) > enemy->levelProbabilityModifiers.GetValue(FLOOR)) {
      enemy = e.get();
    }
  }
  if (!hero || !enemy) {
    state.SkipWithError("no reference hero or floor-5 enemy");
    return;
  }
  // Seeds run 0, 1, 2 and so on, so each iteration passes a new one and every call starts the same
  // series again. The win rate therefore covers as many seeds as there were iterations.
  int32_t seed = 0;
  int64_t heroWins = 0;
  for (auto _ : state) {
    BattleOutcome outcome = BattleSimulation::Run(*hero, *enemy, Difficulty::Regular, seed++, &content.playerLevels);
    heroWins += outcome.winner == "hero" ? 1 : 0;
    benchmark::DoNotOptimize(outcome.rounds);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(enemy->name + " vs " + hero->name);
  state.counters["heroWinRate"] =
      benchmark::Counter(static_cast<double>(heroWins) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BattleFloor5);

}  // namespace
}  // namespace cryptmoor
BENCHMARK_MAIN();
