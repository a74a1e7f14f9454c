// The screens' costs on a full career: the no-funds dialog (it reads the
// career's balance, and blurs a snapshot of the screen beneath), one frame
// of the busiest effect (a burst of particles in flight), a start from the
// program's delegate to the main menu, a new career from the menu's press
// to the hub, each career screen opened and drawn, and the next-match press
// to the live screen with the longest frame of the match that follows. The game's
// fixed waits (the start-up pause, the boot's two seconds, the popup's bar
// time) run on a virtual clock and cost nothing here.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <chrono>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "ui/BenchStage.h"
#include "ui/FirstFrame.h"
#include "app/AppDelegate.h"
#include "model/career/NewClubSetup.h"
#include "platform/testing/ScriptedHttpClient.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/screens/menu/LoadViewController.h"
#include "ui/screens/menu/MainMenuViewController.h"
#include "match/TeamSelection.h"
#include "match/MatchPlayback.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/screens/match/MatchViewController.h"
#include "platform/testing/ManualDispatcher.h"
#include "platform/testing/RecordingSoundBackend.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/ParticleFactory.h"
#include "ui/framework/effects/ParticleLayer.h"
#include "ui/screens/Screens.h"

namespace kelvray::bench {

using namespace kelvray::ui;

namespace {

// A screen with a few controls on it, as a hub has.
class BusyScreen final : public TQViewController {
 public:
  BusyScreen() {
    for (int i = 0; i < 8; ++i) {
      auto* button = new TQButton(QStringLiteral("Button %1").arg(i), this);
      button->setGeometry(10 + (i % 2) * 235, 10 + (i / 2) * 60, 225, 50);
    }
  }
};

}  // namespace

struct Stage {
  Stage() {
    platform::Platform::setDispatcher(dispatcher);
    platform::Platform::setSound(std::make_shared<platform::testing::RecordingSoundBackend>());
    // No server: every fetch is answered at once from the script (a failure).
    platform::Platform::setHttp(std::make_shared<platform::testing::ScriptedHttpClient>());
    world.newCareer();
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(screen, false);
    window.show();
    QCoreApplication::processEvents();
  }
  std::shared_ptr<platform::testing::ManualDispatcher> dispatcher =
      std::make_shared<platform::testing::ManualDispatcher>();
  BenchWorld world;
  GameWindow window;
  TQViewController* screen = new BusyScreen;
};

namespace {

Stage& stage() { return stageOf<Stage>(); }

void BM_ShowNoFundsDialog(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    s.screen->checkCanAfford(std::numeric_limits<std::int64_t>::max(), true, true, std::nullopt);
    // Drawn once, as the first frame after it came up would be.
    QImage frame(s.window.size(), QImage::Format_ARGB32_Premultiplied);
    s.window.render(&frame);
    s.window.popupHost()->dismissCurrent({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_ShowNoFundsDialog)->Unit(benchmark::kMillisecond);

// The same frame without the burst, to tell the effect's share.
void BM_QuietFrame(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) s.window.repaint();
}
BENCHMARK(BM_QuietFrame)->Unit(benchmark::kMicrosecond);

void BM_ParticleBurstFrame(benchmark::State& state) {
  Stage& s = stage();
  auto particles = ParticleFactory::buildParticlesDefault();
  ParticleFactory::explodeAtPoint(s.screen, QPointF(240, 160), particles);
  ParticleLayer* layer = ParticleLayer::find(s.screen);
  layer->seek(0.25);
  // A whole frame of the window, as the screen's backing store draws it:
  // the screen beneath and the sprites over it.
  for (auto _ : state) s.window.repaint();
}
BENCHMARK(BM_ParticleBurstFrame)->Unit(benchmark::kMicrosecond);

// Runs the virtual clock on until `done`, handling Qt's events on the way.
template <class Done>
void runUntil(Stage& s, Done done) {
  for (int step = 0; step < 2000 && !done(); ++step) {
    QCoreApplication::processEvents();
    s.dispatcher->advance(0.05);
  }
}

void BM_StartToMainMenu(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    AppDelegate delegate(AppDelegate::Options{0}, nullptr);
    delegate.didFinishLaunching();
    GameWindow window;
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(new LoadViewController, false);
    window.show();
    runUntil(s, [&] { return qobject_cast<MainMenuViewController*>(window.screenStack()->top()) != nullptr; });
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&frame);
  }
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond);

void BM_NewCareerFromTheMenu(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    GameWindow window;
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    auto* menu = GameViewFactory::mainMenuView();
    window.screenStack()->pushController(menu, false);
    window.show();
    s.dispatcher->advance(MainMenuViewController::kPanelsReady + 0.05);
    QCoreApplication::processEvents();
    menu->findChild<QAbstractButton*>(QStringLiteral("btnNewGame"))->click();
    runUntil(s, [&] { return window.screenStack()->top()->screenName() == "CreateClubViewController"; });
    // A new club, as the form's Next press founds it, and on to the hub.
    NewClubSetup::Inputs inputs;
    inputs.selectedNat = "ENG";
    inputs.selectedLogo = TQPair<std::string, std::string>("151515", "BadgeBlack");
    inputs.clubName = "Harbour Town";
    inputs.stadiumName = "Quay Road";
    NewClubSetup(inputs).startGame();
    window.screenStack()->top()->vcShow(GameViewFactory::gameMenuView());
    runUntil(s, [&] { return window.screenStack()->top()->screenName() == "GameMenuViewController"; });
  }
}
BENCHMARK(BM_NewCareerFromTheMenu)->Unit(benchmark::kMillisecond);

// The career's screens the player opens from the hub and its screens, each
// shown over a screen and drawn once. The live match and the summaries are
// opened by the week's flow and measured with it.
const std::vector<std::string>& careerScreens() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> made;
    for (const GameViewFactory::Scene& scene : GameViewFactory::scenes()) {
      const std::string group = scene.storyboard;
      const std::string name = scene.identifier;
      if (scene.popup || group == "Main" || name == "MatchViewController" || name == "MatchSummaryViewController" ||
          name == "SeasonSummaryViewController")
        continue;
      made.push_back(name);
    }
    return made;
  }();
  return names;
}

// Takes every popup down, as a player closing help panels would.
void closePopups(Stage& s) {
  while (s.window.popupHost()->current()) s.window.popupHost()->dismissCurrent({});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenScreen(benchmark::State& state) {
  Stage& s = stage();
  TeamSelection::installAsLineupBuilder();
  const std::string& name = careerScreens()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(name);
  for (auto _ : state) {
    auto* screen = qobject_cast<TQViewController*>(GameViewFactory::build(name));
    s.screen->vcShow(screen, false);
    QImage frame(s.window.size(), QImage::Format_ARGB32_Premultiplied);
    s.window.render(&frame);
    state.PauseTiming();
    s.window.screenStack()->popToController(s.screen, false);
    closePopups(s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenScreen)->DenseRange(0, 18)->Unit(benchmark::kMillisecond);

// The hub's Next Match press on a new career, as far as the live screen's
// first frame drawn in the window: the week's every fixture decided, the
// user's match prepared, the screen and the fade over it drawn. The first
// press of the process, as the player's first after starting the game, is
// the "first_press_ms" counter.
// Then, untimed, the match played at 25x with a frame drawn after each
// sixtieth of a second; the longest of those frames is the counter.
void BM_NextMatchToLiveScreen(benchmark::State& state) {
  Stage& s = stage();
  TeamSelection::installAsLineupBuilder();
  double longestFrameMs = 0;
  double firstPressMs = -1;
  for (auto _ : state) {
    state.PauseTiming();
    s.world.newCareer();
    auto* hub = GameViewFactory::gameMenuView();
    s.screen->vcShow(hub, false);
    runUntil(s, [&] { return s.window.screenStack()->top() == hub; });
    closePopups(s);
    // The player looks at the hub for a second before pressing: it has been
    // drawn, and its pulse has gone on, in real time as well as on the game's
    // clock.
    waitForFirstFrame(*hub);
    for (int frame = 0; frame < 60; ++frame) {
      s.dispatcher->advance(1.0 / 60);
      QEventLoop wait;
      QTimer::singleShot(16, &wait, &QEventLoop::quit);
      wait.exec();
    }
    auto* press = hub->findChild<QAbstractButton*>(QStringLiteral("btnNextMatch"));
    state.ResumeTiming();
    const auto pressed = std::chrono::steady_clock::now();
    press->click();
    auto* live = qobject_cast<MatchViewController*>(s.window.screenStack()->top());
    if (!live || !waitForFirstFrame(*live)) {
      state.SkipWithError("the live screen did not open");
      break;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - pressed;
    state.PauseTiming();
    if (firstPressMs < 0) firstPressMs = took.count();
    closePopups(s);
    live->findChild<QAbstractButton*>(QStringLiteral("btnMatchSpeed25x"))->click();
    for (int half = 0; half < 2 && live->playback(); ++half) {
      live->findChild<QAbstractButton*>(QStringLiteral("btnStartEndMatch"))->click();
      const std::uint32_t until = half == 0 ? MatchPlayback::kSecondHalf : MatchPlayback::kFinished;
      for (int step = 0; step < 60 * 600 && live->playback()->matchState() < until; ++step) {
        const auto begin = std::chrono::steady_clock::now();
        s.dispatcher->advance(1.0 / 60);
        QCoreApplication::processEvents();
        s.window.repaint();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
        longestFrameMs = std::max(longestFrameMs, took.count());
      }
    }
    s.window.screenStack()->popToController(s.screen, false);
    closePopups(s);
    state.ResumeTiming();
  }
  state.counters["longest_live_frame_ms"] = longestFrameMs;
  state.counters["first_press_ms"] = firstPressMs;
}
BENCHMARK(BM_NextMatchToLiveScreen)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvray::bench

int main(int argc, char** argv) {
  return kelvray::bench::runScreenBenchmarks<kelvray::bench::Stage>(argc, argv, kelvray::bench::Scale::Game);
}
