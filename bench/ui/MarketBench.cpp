// The transfer market on the bundle's whole world (every player and manager,
// over 23,000 people): opening it, from the hub's press to its first frame,
// and switching the role filter, from the picker's answer to the next frame.
// Both are to stay within a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "BenchWorld.h"
#include "foundation/GameOptions.h"
#include "platform/testing/ManualDispatcher.h"
#include "platform/testing/RecordingSoundBackend.h"
#include "ui/BenchStage.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "rules/market/MarketRules.h"
#include "ui/screens/Screens.h"
#include "ui/screens/market/MarketTable.h"
#include "ui/screens/market/PlayerSearchViewController.h"

namespace kelvray::bench {
namespace {

using namespace kelvray::ui;

struct Stage {
  Stage() {
    platform::Platform::setDispatcher(dispatcher);
    platform::Platform::setSound(std::make_shared<platform::testing::RecordingSoundBackend>());
    world.newCareer();
    // The first-time help would come up over the first opening only.
    GameOptions::shownHelp(PlayerSearchViewController::kHelpKey);
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
    QCoreApplication::processEvents();
  }

  // The window as the next frame draws it.
  void drawFrame() { drawWindow(window); }

  std::shared_ptr<platform::testing::ManualDispatcher> dispatcher =
      std::make_shared<platform::testing::ManualDispatcher>();
  BenchWorld world;
  GameWindow window;
  TQViewController* base = new TQViewController;
};

Stage& stage() { return stageOf<Stage>(); }

// Every filter off: the whole world listed, sorted and the first rows drawn.
void BM_OpenMarket(benchmark::State& state) {
  Stage& s = stage();
  UserSettings& settings = GameFactory::sharedInstance().userSettings();
  settings.setPlayerSearchInterestedOnly(false);
  settings.setPlayerSearchPosition(MarketRules::kAllRoles);
  std::size_t rows = 0;
  for (auto _ : state) {
    s.base->vcShow(GameViewFactory::playerSearchView(), false);
    s.dispatcher->runUntilIdle();
    s.drawFrame();
    state.PauseTiming();
    auto* market = static_cast<PlayerSearchViewController*>(s.window.screenStack()->top());
    rows = market->table()->model()->rowCount();
    market->vcBack(false);
    s.dispatcher->runUntilIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  // Every player and manager of the world, listed.
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenMarket)->Unit(benchmark::kMillisecond);

// What the picker's answer does, from one role to the next (all, each of
// the nine, all again), with the frame that follows. The argument is the
// interested-only filter.
void BM_SwitchRoleFilter(benchmark::State& state) {
  Stage& s = stage();
  UserSettings& settings = GameFactory::sharedInstance().userSettings();
  settings.setPlayerSearchInterestedOnly(state.range(0) != 0);
  settings.setPlayerSearchPosition(MarketRules::kAllRoles);
  s.base->vcShow(GameViewFactory::playerSearchView(), false);
  s.dispatcher->runUntilIdle();
  auto* market = static_cast<PlayerSearchViewController*>(s.window.screenStack()->top());
  int role = MarketRules::kAllRoles;
  for (auto _ : state) {
    role = role == kRoleMG ? MarketRules::kAllRoles : role + 1;
    settings.setPlayerSearchPosition(role);
    market->refreshPlayers();
    market->refreshPositionFilterButton();
    market->table()->scrollToStart();
    s.drawFrame();
  }
  market->vcBack(false);
  s.dispatcher->runUntilIdle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SwitchRoleFilter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The worst single switch: from one role back to the whole world.
void BM_SwitchToAllRoles(benchmark::State& state) {
  Stage& s = stage();
  UserSettings& settings = GameFactory::sharedInstance().userSettings();
  settings.setPlayerSearchInterestedOnly(false);
  s.base->vcShow(GameViewFactory::playerSearchView(), false);
  s.dispatcher->runUntilIdle();
  auto* market = static_cast<PlayerSearchViewController*>(s.window.screenStack()->top());
  for (auto _ : state) {
    state.PauseTiming();
    settings.setPlayerSearchPosition(kRoleGK);
    market->refreshPlayers();
    state.ResumeTiming();
    settings.setPlayerSearchPosition(MarketRules::kAllRoles);
    market->refreshPlayers();
    market->refreshPositionFilterButton();
    market->table()->scrollToStart();
    s.drawFrame();
  }
  market->vcBack(false);
  s.dispatcher->runUntilIdle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SwitchToAllRoles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvray::bench

int main(int argc, char** argv) {
  return kelvray::bench::runScreenBenchmarks<kelvray::bench::Stage>(argc, argv, kelvray::bench::Scale::Canvas);
}
