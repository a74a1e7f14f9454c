#include "app/GameShell.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "app/AppDelegate.h"
#include "app/PurchaseCredit.h"
#include "app/ViewCheck.h"
#include "foundation/FileHelper.h"
#include "match/TeamSelection.h"
#include "platform/Console.h"
#include "platform/DefaultsStore.h"
#include "platform/Platform.h"
#include "platform/Process.h"
#include "platform/qt/QtAlertPresenter.h"
#include "platform/qt/QtDispatcher.h"
#include "platform/qt/QtUrlOpener.h"
#include "platform/qt/X11Screen.h"
#include "services/GameCenterHelper.h"
#include "ui/screens/Screens.h"
#include "ui/screens/menu/MenuViews.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/popups/StorePopups.h"

namespace kelvray {
namespace {

using platform::Platform;

int signalPipe[2] = {-1, -1};

void onQuitSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// Minimised is the background and restored the foreground; losing focus to
// another window is neither.
class LifecycleWatcher final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto* window = static_cast<QWidget*>(watched);
      if (window->isMinimized()) {
        Platform::lifecycle().enterBackground();
      } else {
        Platform::lifecycle().enterForeground();
      }
    }
    return false;
  }
};

// With KELVRAY_TRACE_START set, the console says when the main menu's first
// frame reached the screen, in seconds of the wall clock, and the processor
// time spent until then, so a script that started the program can tell what
// the way there cost.
class StartTrace final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* screen = qobject_cast<ui::TQViewController*>(watched);
    if (!screen || screen->screenName() != QLatin1String("MainMenuViewController")) return false;
    QCoreApplication::instance()->removeEventFilter(this);
    // The frame is on the screen once the paint that draws it is flushed.
    QTimer::singleShot(0, this, [this] {
      const std::chrono::duration<double> now = std::chrono::system_clock::now().time_since_epoch();
      timespec cpu{};
      ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
      platform::Console::linef("Start: main menu drawn at %.6f after %.3f s of CPU", now.count(),
                               static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9);
      deleteLater();
    });
    return false;
  }
};

constexpr const char* kShowErrorOption = "--show-error";

// Where no session bus runs, the first library to ask for one (Qt's
// accessibility bridge when the window shows, SDL when the sound starts)
// would have libdbus look for dbus-launch and start a bus that outlives the
// game. Nothing the game does needs a bus where there is none, so it is told
// there is none: that costs a failed address, not a search and a process.
void skipBusAutolaunch() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode)) return;
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// Shows the line in a box on the application's own loop (no loop nested in
// another) and ends that loop when the box is closed.
int showErrorUntilClosed(QApplication& app, const QString& line) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Kelvray"), line);
  box.setTextFormat(Qt::PlainText);
  QObject::connect(&box, &QMessageBox::finished, &app, &QApplication::quit);
  box.show();
  app.exec();
  return 1;
}

}  // namespace

int GameShell::run(int argc, char** argv, const FirstScreen& firstScreen) {
  skipBusAutolaunch();
  ui::GameWindow::chooseScaleBeforeStart(argc, argv,
                                         [&] { return platform::qt::X11Screen::availableSize(argc, argv); });
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvray"));
  if (!qEnvironmentVariableIsEmpty("KELVRAY_TRACE_START")) app.installEventFilter(new StartTrace(&app));
  // A game that ended on an error shows it from a process of its own.
  if (argc == 3 && std::string(argv[1]) == kShowErrorOption)
    return showErrorUntilClosed(app, QString::fromLocal8Bit(argv[2]));

  // Where the game would end on broken data, the player is told first, by a
  // new copy of the program that only shows the line (this one is ending, so
  // it cannot run a window); the saved files are left as they are.
  platform::setFatalNotice([](std::string_view line) {
    platform::spawnDetached({"/proc/self/exe", kShowErrorOption, std::string(line)});
  });

  auto store = std::make_shared<platform::FileDefaultsStore>(Platform::paths().preferencesFolder());
  if (!store->lockError().empty()) {
    platform::Console::line(store->lockError());
    return showErrorUntilClosed(app, QString::fromStdString(store->lockError()));
  }
  Platform::setDefaults(store);
  Platform::setDispatcher(std::make_shared<platform::qt::QtDispatcher>());
  // Qt reads the system's font list at the first text drawn, the main
  // menu's first frame. Its font database may be filled from any thread, so
  // a worker fills it while the start-up pause sleeps.
  Platform::dispatcher().runInBackground([] { QFontDatabase::families(); });
  Platform::setAlerts(std::make_shared<platform::qt::QtAlertPresenter>());
  Platform::setUrlOpener(std::make_shared<platform::qt::QtUrlOpener>());
  ui::installScreens();
  // Squad status needs the match engine's line-ups, a layer above the model.
  TeamSelection::installAsLineupBuilder();
  // Before anything can deliver a purchase: the store re-delivers pending
  // ones as soon as someone listens.
  PurchaseCredit::install();
  // The player says yes or no to each payment in the game's own dialog.
  if (auto* local = dynamic_cast<platform::LocalStore*>(&Platform::store()))
    local->setConfirmer(std::make_shared<ui::PopupPurchaseConfirmer>());

  AppDelegate delegate(AppDelegate::Options{},
                       std::make_shared<platform::XdgMailComposer>(FileHelper::getExportFolder()));
  // The boot signs in to the local leaderboard; the achievements screen's
  // request shows its best scores.
  ui::LoadViewController::setSignInHook([] { GameCenterHelper::sharedInstance().authenticateLocalUser(nullptr); });
  delegate.setLeaderboardPresenter(&ui::showLeaderboard);
  delegate.didFinishLaunching();
  if (!store->readError().empty())
    Platform::alerts().show("Kelvray", "Your saved game could not be read just now: " + store->readError(), "OK", {});

  ui::GameWindow window;
  if (argc >= 2 && std::string(argv[1]) == ViewCheck::kOption) {
    ViewCheck::Options options;
    if (!ViewCheck::parse(std::vector<std::string>(argv + 2, argv + argc), options)) {
      platform::Console::line("check-views: usage: --check-views [--layout] [--language CODE] [--size WxH] [--shots FOLDER]");
      return 2;
    }
    return ViewCheck::run(window, options);
  }
  LifecycleWatcher watcher;
  window.installEventFilter(&watcher);
  window.screenStack()->pushController(firstScreen(), false);
  window.show();

  // SIGTERM and SIGINT quit as closing the window does.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QApplication::quit(); });
    std::signal(SIGTERM, onQuitSignal);
    std::signal(SIGINT, onQuitSignal);
  }
  // Quitting is going to the background for good: the vault records the
  // moment and an armed career is saved.
  QObject::connect(&app, &QApplication::aboutToQuit, [] { Platform::lifecycle().enterBackground(); });
  return app.exec();
}

}  // namespace kelvray
