// The hot paths of a career on the full world of the bundle: 1,040 clubs and
// their players, as a player meets them.
//
//   build/bin/bench_world
//
// The saved career's size is reported as the "bytes" counter of BM_SaveAll.

#include <benchmark/benchmark.h>

#include "BenchWorld.h"

namespace kelvray {
namespace {

using bench::BenchWorld;
using platform::Platform;

void BM_NewWorld(benchmark::State& state) {
  BenchWorld world;
  for (auto _ : state) world.newCareer();
}
BENCHMARK(BM_NewWorld)->Unit(benchmark::kMillisecond);

void BM_ProcessWeek(benchmark::State& state) {
  BenchWorld world;
  world.newCareer();
  GameFactory& hub = GameFactory::sharedInstance();
  for (auto _ : state) {
    hub.processWeek();
    if (hub.userSeason().weekOfYearNo() >= 37) {
      state.PauseTiming();
      hub.newSeason();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ProcessWeek)->Unit(benchmark::kMillisecond);

void BM_NewSeason(benchmark::State& state) {
  BenchWorld world;
  world.newCareer();
  for (auto _ : state) GameFactory::sharedInstance().newSeason();
}
BENCHMARK(BM_NewSeason)->Unit(benchmark::kMillisecond);

void BM_SaveAll(benchmark::State& state) {
  BenchWorld world;
  world.newCareer();
  for (auto _ : state) GameFactory::sharedInstance().saveAll();
  std::int64_t bytes = 0;
  for (const auto& key : GameFactory::kSaveKeys)
    if (auto data = Platform::defaults().dataForKey(std::string(key))) bytes += static_cast<std::int64_t>(data->size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);

void BM_LoadAll(benchmark::State& state) {
  BenchWorld world;
  world.newCareer();
  GameFactory::sharedInstance().saveAll();
  for (auto _ : state) GameFactory::sharedInstance().loadAll();
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvray
