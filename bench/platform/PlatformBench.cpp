/*
 * Measures the per-frame cost of scheduled calls and tweens, and the cost of single random draws.
 * Each benchmark builds its own objects before its timing loop, so setup stays out of the measured
 * time and no state passes from one benchmark to another.
 */
#include "platform/Random.h"
#include "platform/TimeServices.h"

#include <benchmark/benchmark.h>

using namespace cryptmoor::platform;

// One tick of the scheduler with 10,000 delayed calls waiting, none due: the idle cost every frame pays.
static void BM_SchedulerTickWith10000Pending(benchmark::State& state) {
  TimeServices time;
  for (int i = 0; i < 10000; ++i) time.scheduler.After(1.0e9 + i, [] {});
  for (auto _ : state) {
    time.Step();
  }
  state.counters["pending"] = static_cast<double>(time.scheduler.PendingCount());
}
BENCHMARK(BM_SchedulerTickWith10000Pending);

// Ticks while calls keep falling due: 10,000 pending, each firing call schedules a new one.
static void BM_SchedulerTickFiring(benchmark::State& state) {
  TimeServices time;
  std::function<void()> again;
  int fired = 0;
  again = [&] {
    ++fired;
    // With 10,000 calls each coming back after 10000/60/60, about 2.78 seconds, some 3,600 fall
    // due per second, or 60 per tick at sixty ticks a second. The function captures itself by
    // reference, so it must outlive the ticking.
    time.scheduler.After(10000.0 / 60.0 / 60.0, again);
  };
  for (int i = 0; i < 10000; ++i) time.scheduler.After(1.0 + i / 600.0, again);
  for (auto _ : state) time.Step();
  state.counters["fired/tick"] = benchmark::Counter(fired, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SchedulerTickFiring);

static void BM_TweenUpdates(benchmark::State& state) {
  TweenManager tweens;
  float sink = 0;
  const int count = static_cast<int>(state.range(0));
  // The huge length keeps the tweens running throughout, so every update evaluates the easing and
  // calls the setter for all of them.
  for (int i = 0; i < count; ++i) tweens.Value(0, 1, 1e9f, [&](float v) { sink += v; }).SetEase(Ease::EaseInOutQuad);
  for (auto _ : state) {
    tweens.Update(1.0 / 60.0);
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdates)->Arg(100)->Arg(1000);

static void BM_RandomDraws(benchmark::State& state) {
  Random r(12345);
  int64_t sum = 0;
  for (auto _ : state) {
    sum += r.Range(0, 100);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomDraws);

static void BM_RandomFloatDraws(benchmark::State& state) {
  Random r(12345);
  float sum = 0;
  for (auto _ : state) {
    sum += r.Range(0.8f, 1.2f);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomFloatDraws);

BENCHMARK_MAIN();
