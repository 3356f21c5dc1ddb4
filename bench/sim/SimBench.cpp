// Whole runs of the simulated player, start to end, on one core: how many a balancing session gets
// through per minute.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "sim/SimRun.h"
#include "core/content/CatalogScope.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"

namespace {

using namespace cryptmoor;

// The runs' own log lines would drown the table.
const bool quiet = (spdlog::set_level(spdlog::level::warn), true);

CatalogScope& Catalogs() {
  static CatalogScope catalogs(CRYPTMOOR_CONTENT_DIR);
  return catalogs;
}

// Runs write saves and records: into a folder of their own, never the home folder.
struct TemporaryDataDir {
  TemporaryDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cryptmoor-simbench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
    platform::SetDataDirOverride(path);
    platform::SetGlobalPreferences(platform::Preferences());
  }
  ~TemporaryDataDir() {
    platform::SetDataDirOverride({});
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

void BM_WholeRun(benchmark::State& state, bool check) {
  if (!Catalogs().Ok()) {
    state.SkipWithError("the content does not load");
    return;
  }
  TemporaryDataDir dir;
  const char* heroes[] = {"Warrior", "Monk", "Catgirl", "Entrepreneur", "Fatty", "Goth"};
  int32_t seed = 1;
  int64_t turns = 0;
  double cpuSeconds = 0.0;
  for (auto _ : state) {
    sim::SimRun run(Catalogs(), sim::RunSetup{heroes[seed % 6], Difficulty::Regular, seed, check});
    const sim::RunResult result = run.Play();
    turns += result.turns;
    cpuSeconds += result.cpuSeconds;
    benchmark::DoNotOptimize(result.score);
    ++seed;
  }
  // The runs' own CPU time, the checked runs' save round trips in their child processes included: the
  // benchmark's CPU column sees only this process.
  state.counters["runs/CPU-minute"] =
      cpuSeconds > 0.0 ? 60.0 * static_cast<double>(state.iterations()) / cpuSeconds : 0.0;
  state.counters["turns/run"] = static_cast<double>(turns) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(BM_WholeRun, Plain, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_WholeRun, Checked, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
