// Writing and reading a ten-floor run snapshot, the size of the run save file it makes, and the parts of
// the read (bytes to graph, graph to records).
#include <benchmark/benchmark.h>

#include "core/data/SampleSnapshots.h"
#include "core/data/SnapshotGraph.h"
#include "platform/nrbf/GraphReader.h"

namespace cryptmoor {
namespace {

// Shared by all the benchmarks here, so the write, read and parse figures describe a run of the
// same size.
constexpr int32_t FLOORS = 10;

// The snapshot is built once before the loop, leaving only the encoding in the measured time. The
// byte rate multiplies the last file's size by the iterations, which holds because the same
// snapshot is encoded each time.
void BM_WriteTenFloorRun(benchmark::State& state) {
  const auto data = SampleSnapshots::Run(FLOORS);
  size_t bytes = 0;
  for (auto _ : state) {
    auto file = SnapshotGraph::Encode(*data);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteTenFloorRun)->Unit(benchmark::kMillisecond);

void BM_ReadTenFloorRun(benchmark::State& state) {
  const auto file = SnapshotGraph::Encode(*SampleSnapshots::Run(FLOORS));
  for (auto _ : state) {
    std::string error;
    auto data = SnapshotGraph::DecodeGameData(file, error);
    if (!data) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(data.get());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadTenFloorRun)->Unit(benchmark::kMillisecond);

// Stops at the object graph, so the difference from the full read is roughly the cost of turning
// the graph into records.
void BM_ParseTenFloorRunGraphOnly(benchmark::State& state) {
  const auto file = SnapshotGraph::Encode(*SampleSnapshots::Run(FLOORS));
  for (auto _ : state) {
    auto result = platform::nrbf::GraphReader::Read(file);
    benchmark::DoNotOptimize(result.graph.has_value());
  }
  // Parses once more after the loop, just to count the objects, so the counter adds nothing to the
  // measured time.
  state.counters["objects"] = static_cast<double>(platform::nrbf::GraphReader::Read(file).graph->Size());
}
BENCHMARK(BM_ParseTenFloorRunGraphOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cryptmoor

BENCHMARK_MAIN();
