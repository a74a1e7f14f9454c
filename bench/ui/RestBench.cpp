// The game at rest. An idle hub (its Next Match button breathing), the hub
// under its Home button's question and an idle main menu (its intro over),
// each left on Qt's event loop for a few seconds of real time with the
// game's own dispatcher, so their timers and pulses run as they do in the
// game: the counter is the CPU time the whole process used per second of
// real time. And one frame of the hub's pulse: the button drawn a step
// further from its picture, its area repainted.
// Off screen, at the scale the game picks on a 1920x1080 screen.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>

#include "BenchWorld.h"
#include "platform/qt/QtDispatcher.h"
#include "platform/testing/RecordingSoundBackend.h"
#include "platform/testing/ScriptedHttpClient.h"
#include "ui/BenchStage.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/effects/TransformEffect.h"
#include "ui/screens/menu/MainMenuViewController.h"
#include "ui/screens/Screens.h"

namespace kelvray::bench {

using namespace kelvray::ui;

namespace {

struct Stage {
  Stage() {
    platform::Platform::setDispatcher(dispatcher);
    platform::Platform::setSound(std::make_shared<platform::testing::RecordingSoundBackend>());
    // No server: every fetch is answered at once from the script (a failure).
    platform::Platform::setHttp(std::make_shared<platform::testing::ScriptedHttpClient>());
    world.newCareer();
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }

  // Shows `screen` over the base, with no popup over it.
  void show(TQViewController* screen) {
    window.screenStack()->popToController(base, false);
    window.screenStack()->pushController(screen, false);
    while (window.popupHost()->current()) window.popupHost()->dismissCurrent({});
  }

  std::shared_ptr<platform::qt::QtDispatcher> dispatcher = std::make_shared<platform::qt::QtDispatcher>();
  BenchWorld world;
  GameWindow window;
  TQViewController* base = new TQViewController;
};

Stage& stage() { return stageOf<Stage>(); }

double cpuSeconds() {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(used.ru_utime) + seconds(used.ru_stime);
}

void runEventLoop(double seconds) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
}

// Shows `screen` alone on the window, runs `then` (a press, say), lets it
// come to rest, then measures `seconds` of the event loop: CPU seconds per
// second of real time.
double cpuPerSecondAtRest(Stage& s, TQViewController* screen, double settleSeconds, double seconds,
                          const std::function<void()>& then = {}) {
  s.show(screen);
  if (then) then();
  runEventLoop(settleSeconds);
  const double cpu = cpuSeconds();
  const auto wall = std::chrono::steady_clock::now();
  runEventLoop(seconds);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - wall;
  return (cpuSeconds() - cpu) / took.count();
}

void BM_IdleHub(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    const double used = cpuPerSecondAtRest(s, GameViewFactory::gameMenuView(), 1, 5);
    state.counters["cpu_per_second"] = used;
  }
}
BENCHMARK(BM_IdleHub)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The Home button's question up over the hub: the popup's backdrop is a
// picture of the hub, so once it is up nothing should need a frame.
void BM_IdleHubUnderPopup(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    // A hub still stacked from the benchmark before would be handed out
    // again, and go with the screens popped from above the base.
    s.window.screenStack()->popToController(s.base, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TQViewController* hub = GameViewFactory::gameMenuView();
    const double used = cpuPerSecondAtRest(s, hub, 1, 5, [hub] {
      if (auto* home = hub->findChild<QAbstractButton*>(QStringLiteral("btnMainMenu"))) home->click();
    });
    if (!s.window.popupHost()->current()) {
      state.SkipWithError("the Home button asked nothing");
      return;
    }
    state.counters["cpu_per_second"] = used;
  }
}
BENCHMARK(BM_IdleHubUnderPopup)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The menu's intro (the badge's pieces, the flash, the crown's slow turn)
// is over some seven seconds after it appears.
void BM_IdleMainMenu(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    const double used = cpuPerSecondAtRest(s, GameViewFactory::mainMenuView(), 7.5, 5);
    state.counters["cpu_per_second"] = used;
  }
}
BENCHMARK(BM_IdleMainMenu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One frame of the Next Match button's pulse, half way out, where its edge
// moves fastest: a step of scale and its area repainted at once.
void BM_PulseFrame(benchmark::State& state) {
  Stage& s = stage();
  s.show(GameViewFactory::gameMenuView());
  QCoreApplication::processEvents();
  auto* button = s.window.findChild<QAbstractButton*>(QStringLiteral("btnNextMatch"));
  TransformEffect* effect = TransformEffect::find(button);
  if (!effect) {
    state.SkipWithError("the Next Match button does not pulse");
    return;
  }
  const double step = 0.08 / 30;
  bool out = false;
  const double cpu = cpuSeconds();
  for (auto _ : state) {
    effect->stepScale(out ? 0.96 : 0.96 + step);
    out = !out;
  }
  // The pool threads Qt's painter hands big fills to count too.
  state.counters["process_cpu_us"] =
      benchmark::Counter((cpuSeconds() - cpu) * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PulseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvray::bench

int main(int argc, char** argv) {
  return kelvray::bench::runScreenBenchmarks<kelvray::bench::Stage>(argc, argv, kelvray::bench::Scale::Game);
}
