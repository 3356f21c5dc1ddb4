// Start-up cost of content: reading, resolving and checking every file of content/ (target: under 50 ms).
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "core/content/ContentLoader.h"
#include "core/content/TemplateCatalog.h"

namespace {

void BM_LoadAndValidateContent(benchmark::State& state) {
  for (auto _ : state) {
    auto result = cryptmoor::ContentLoader::Load(CRYPTMOOR_CONTENT_DIR);
    if (!result.Ok()) {
      state.SkipWithError("content/ has errors; run cryptmoor-sim content check");
      break;
    }
    benchmark::DoNotOptimize(result.content.get());
  }
}
BENCHMARK(BM_LoadAndValidateContent)->Unit(benchmark::kMillisecond);

void BM_TemplateLookupByName(benchmark::State& state) {
  auto result = cryptmoor::ContentLoader::Load(CRYPTMOOR_CONTENT_DIR);
  cryptmoor::TemplateCatalog catalog(*result.content);
  for (auto _ : state) {
    // The last kind searched: the worst case of the search order.
    benchmark::DoNotOptimize(catalog.GetTemplate("visualstext"));
  }
}
BENCHMARK(BM_TemplateLookupByName);

}  // namespace

BENCHMARK_MAIN();
