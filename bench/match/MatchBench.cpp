// One week of the full world as the weekly hub plays it: every fixture of
// every league decided, its story and report made and written back into the
// world, then the weekly processing.
//
//   build/bin/bench_match

#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "match/MatchSimulator.h"
#include "match/TeamSelection.h"

namespace kelvray {
namespace {

void BM_Week(benchmark::State& state) {
  bench::BenchWorld world;
  TeamSelection::installAsLineupBuilder();
  world.newCareer();
  GameFactory& hub = GameFactory::sharedInstance();
  std::size_t fixtures = 0;
  for (auto _ : state) {
    auto week = hub.gameData().getFixturesForWeekNo(hub.userSeason().weekOfYearNo(), true);
    if (week.empty()) {
      state.PauseTiming();
      hub.newSeason();
      week = hub.gameData().getFixturesForWeekNo(hub.userSeason().weekOfYearNo(), true);
      state.ResumeTiming();
    }
    fixtures = week.size();
    benchmark::DoNotOptimize(MatchSimulator::playFixtures(week, true));
    hub.processWeek();
  }
  state.counters["fixtures"] = static_cast<double>(fixtures);
}
BENCHMARK(BM_Week)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvray
