/*
 * Times a single bounded random draw and a single weighted pick, the pick over weight lists built
 * before the timed loop starts.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/HelperMaths.h"

namespace kelvray {
namespace {

// Both run on the production generator, as the match engine does.
void BM_RandomInt(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(HelperMaths::randomInt(0, 100));
}
BENCHMARK(BM_RandomInt);

void BM_PickWeightedRandomIndx(benchmark::State& state) {
  // Weights cycle from 0 to 6, so zero weights are included: length 4 gives 0, 1, 2, 3, a total of
  // 6.
  std::vector<float> weights(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = static_cast<float>(i % 7);
  for (auto _ : state) benchmark::DoNotOptimize(HelperMaths::pickWeightedRandomIndx(weights));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PickWeightedRandomIndx)->Arg(4)->Arg(16)->Arg(64);

}  // namespace
}  // namespace kelvray
