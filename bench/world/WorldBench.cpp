// The hot paths of a career on the full world of the bundle: 1,040 clubs and
// their players, as a player meets them.
//
//   build/bin/bench_world
//
// The saved career's size is reported as the "bytes" counter of BM_SaveAll.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/FileHelper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/world/CountryFactory.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {
namespace {

using platform::Platform;

constexpr const char* kRegions[] = {
    "Belgium", "Croatia",     "Denmark",        "England", "France",   "Germany",          "Hungary",
    "Ireland", "Italy",       "Netherlands",    "Norway",  "Poland",   "Portugal",         "Russia",
    "Scotland", "Spain",      "Sweden",         "Turkey",  "Ukraine",  "Austria",          "Cyprus",
    "Czech Republic", "Greece", "Northern Ireland", "Romania", "Switzerland", "Serbia"};

// The game's files in a folder of their own, the bundle as built.
class BenchWorld {
 public:
  BenchWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvray-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    auto paths = std::make_shared<platform::Paths>(platform::Paths::fromEnvironment());
    paths->documentsRoot = root_ / "home";
    paths->keychainFolder = root_ / "keychain";
    Platform::setPaths(paths);
    Platform::setDefaults(std::make_shared<platform::FileDefaultsStore>(paths->preferencesFolder()));
    platform::Console::setSink([](std::string_view) {});
    LanguageHelper::setLanguage(GameLanguage::English);
    CountryFactory::sharedInstance().preLoad();
  }

  ~BenchWorld() {
    GameFactory::closeFactory();
    platform::Console::setSink(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // What the main menu's new career does, then club creation founding a
  // new English club.
  void newCareer() const {
    FileHelper::deleteGameDataFolder();
    FileHelper::createDirectoryIfRequired(FileHelper::getGameDataRegionFolder(), true);
    for (const char* region : kRegions) {
      const auto archive = Platform::paths().bundleRoot / (std::string(region) + ".zip");
      if (!FileHelper::unzipFile(archive, FileHelper::getGameDataRegionFolder())) {
        std::fprintf(stderr, "cannot extract %s: build the bundle first\n", archive.c_str());
        std::exit(1);
      }
    }
    GameFactory::closeFactory();
    GameFactory::sharedInstance().newGame();
    NewClubSetup::Inputs inputs;
    inputs.selectedNat = "ENG";
    inputs.selectedLogo = TQPair<std::string, std::string>("151515", "BadgeBlack");
    inputs.clubName = "Kelvray Town";
    inputs.stadiumName = "Quay Road";
    NewClubSetup(inputs).startGame();
  }

 private:
  std::filesystem::path root_;
};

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
