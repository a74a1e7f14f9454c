// Continue on a career three seasons old: the main menu's Continue as far as
// the hub's first frame, beyond the progress popup's own drawing. The career
// is played in the setup, week by week with the game's rules, as the headless
// player does. Each iteration shows the popup over the menu and takes it down
// (untimed), then loads the career from the store as the popup's work does,
// shows the hub over the menu as the popup's completion does, and waits for
// the hub's first frame. The counters split the time: "load_ms" for the
// load, "hub_ms" for the rest.
//
//   build/bin/bench_career_load
//
// Off screen at the scale the game picks on a 1920x1080 display; set
// QT_SCALE_FACTOR to measure another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "BenchWorld.h"
#include "foundation/GameOptions.h"
#include "match/TeamSelection.h"
#include "model/career/UserVault.h"
#include "platform/testing/ManualDispatcher.h"
#include "platform/testing/RecordingSoundBackend.h"
#include "platform/testing/ScriptedHttpClient.h"
#include "rules/hub/WeekRunner.h"
#include "rules/summaries/MatchDayBooking.h"
#include "rules/summaries/SeasonEndService.h"
#include "ui/FirstFrame.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/popups/ProgressViewController.h"
#include "ui/framework/ScreenStack.h"
#include "ui/screens/Screens.h"
#include "ui/screens/menu/MainMenuViewController.h"

namespace kelvray::bench {
namespace {

using namespace kelvray::ui;

// Weeks the hub's next-match press and the summary's Next play; three
// seasons and a few weeks of the fourth.
constexpr int kCareerSteps = 130;

// One week as the hub and the summary play it, as the headless player does.
bool playStep(GameFactory& hub) {
  using Kind = WeekRunner::Outcome::Kind;
  const WeekRunner::Outcome outcome = WeekRunner::startWeek(WeekRunner::getWeeklyFixtures());
  switch (outcome.kind) {
    case Kind::ReviewNeeded:
      GameOptions::setGameReviewed(true);
      return true;
    case Kind::SeasonOver:
      SeasonEndService::newSeason(hub);
      break;
    case Kind::Match:
      outcome.userReport->generatePlayerRatings();
      if (!MatchDayBooking::bookReport(hub, *outcome.userReport)) return false;
      break;
    case Kind::NoUserMatch:
      WeekRunner::finishWeekWithoutMatch();
      break;
  }
  GameOptions::setSaveOnBackground(true);
  return true;
}

struct Stage {
  Stage() {
    platform::Platform::setDispatcher(dispatcher);
    platform::Platform::setSound(std::make_shared<platform::testing::RecordingSoundBackend>());
    platform::Platform::setHttp(std::make_shared<platform::testing::ScriptedHttpClient>());
    TeamSelection::installAsLineupBuilder();
    UserVault::setServerClock([]() -> std::optional<platform::Date> { return std::nullopt; });
    world.newCareer();
    GameFactory& hub = GameFactory::sharedInstance();
    for (int step = 0; step < kCareerSteps; ++step) {
      if (!playStep(GameFactory::sharedInstance())) {
        std::fprintf(stderr, "the career could not be played on\n");
        std::exit(1);
      }
    }
    GameFactory::sharedInstance().saveAll();
    seasons = hub.userSeason().seasonsPlayed();
    // The program starts afresh: the career in the store only.
    GameFactory::closeFactory();

    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(menu, false);
    window.show();
    dispatcher->advance(MainMenuViewController::kPanelsReady + 0.05);
    QCoreApplication::processEvents();
  }
  std::shared_ptr<platform::testing::ManualDispatcher> dispatcher =
      std::make_shared<platform::testing::ManualDispatcher>();
  BenchWorld world;
  GameWindow window;
  MainMenuViewController* menu = GameViewFactory::mainMenuView();
  int seasons = 0;
};

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// The menu as the player sees it before Continue: its panels in and taking
// presses, then the progress popup over it, come and gone.
void showAndDismissTheProgressPopup(Stage& s) {
  for (double waited = 0; waited < MainMenuViewController::kPanelsReady + 0.05; waited += 1.0 / 60) {
    s.dispatcher->advance(1.0 / 60);
    QCoreApplication::processEvents();
  }
  s.menu->displayPopup(GameViewFactory::popupProgressWithTitle("", true, 0, [] {}, [] {}));
  for (int step = 0; step < 200 && s.window.popupHost()->current(); ++step) {
    s.dispatcher->advance(1.0 / 60);
    QCoreApplication::processEvents();
  }
}

void BM_ContinueThreeSeasonCareer(benchmark::State& state) {
  Stage s;
  double loadMs = 0, hubMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    showAndDismissTheProgressPopup(s);
    state.ResumeTiming();
    // The popup's work.
    const auto begin = Clock::now();
    GameFactory::sharedInstance().loadAll();
    GameFactory::sharedInstance().continueGame();
    loadMs += msSince(begin);
    // The popup's completion, and the hub's first frame.
    const auto shown = Clock::now();
    TQViewController* hub = GameViewFactory::gameMenuView();
    s.menu->vcShow(hub);
    if (!waitForFirstFrame(*hub)) {
      state.SkipWithError("the hub was never drawn");
      break;
    }
    hubMs += msSince(shown);

    state.PauseTiming();
    // The fade runs out and the hub goes, as the player's return to the
    // menu would take it; the next Continue starts from a closed career.
    s.dispatcher->advance(ScreenStack::kFadeSeconds + 0.05);
    s.window.screenStack()->popToController(s.menu, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    GameFactory::closeFactory();
    state.ResumeTiming();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["load_ms"] = loadMs / runs;
  state.counters["hub_ms"] = hubMs / runs;
  state.counters["seasons"] = s.seasons;
}
BENCHMARK(BM_ContinueThreeSeasonCareer)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace kelvray::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  kelvray::bench::useGameScale();
  QApplication app(argc, argv);
  kelvray::ui::installScreens();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
