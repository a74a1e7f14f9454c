#include "app/GameShell.h"

#include <chrono>
#include <ctime>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "app/AppDelegate.h"
#include "app/PurchaseCredit.h"
#include "app/QuitPath.h"
#include "app/ViewCheck.h"
#include "foundation/FileHelper.h"
#include "foundation/LanguageHelper.h"
#include "match/TeamSelection.h"
#include "platform/Console.h"
#include "platform/DefaultsStore.h"
#include "platform/Platform.h"
#include "platform/Process.h"
#include "platform/qt/QtAlertPresenter.h"
#include "platform/qt/QtDispatcher.h"
#include "platform/qt/QtUrlOpener.h"
#include "platform/qt/X11Screen.h"
#include "platform/qt/X11WindowDestroyed.h"
#include "platform/qt/X11WindowEdges.h"
#include "rules/common/Palette.h"
#include "rules/menu/SaveNotices.h"
#include "services/GameCenterHelper.h"
#include "ui/screens/Screens.h"
#include "ui/screens/menu/MenuViews.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/popups/StorePopups.h"

namespace kelvray {
namespace {

using platform::Platform;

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

// With KELVRAY_TRACE_START set, the console says when each screen's first
// frame reached the screen and when the player let go of a mouse button, in
// seconds of the wall clock, so a script driving the program can tell how
// long a press took to show its screen. The main menu's line also gives the
// processor time spent until then: what the way there cost.
class StartTrace final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType()) {
      platform::Console::linef("Trace: press at %.6f", wallSeconds());
      return false;
    }
    if (event->type() != QEvent::Paint) return false;
    auto* screen = qobject_cast<ui::TQViewController*>(watched);
    if (!screen || drawn_.contains(screen)) return false;
    drawn_.insert(screen);
    connect(screen, &QObject::destroyed, this, [this, screen] { drawn_.remove(screen); });
    // The frame is on the screen once the paint that draws it is flushed.
    QTimer::singleShot(0, this, [name = screen->screenName().toStdString()] {
      const double now = wallSeconds();
      if (name != "MainMenuViewController" || std::exchange(menuSeen_, true)) {
        platform::Console::linef("Trace: %s drawn at %.6f", name.c_str(), now);
        return;
      }
      timespec cpu{};
      ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
      platform::Console::linef("Start: main menu drawn at %.6f after %.3f s of CPU", now,
                               static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9);
    });
    return false;
  }

 private:
  static double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }

  QSet<const QObject*> drawn_;
  static inline bool menuSeen_ = false;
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
int showErrorUntilClosed(QApplication& app, const QString& line, const QString& button = {}) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Kelvray"), line);
  box.setTextFormat(Qt::PlainText);
  box.setStandardButtons(QMessageBox::Ok);
  // In the player's language, as the line is, when the game knew it.
  if (!button.isEmpty()) box.button(QMessageBox::Ok)->setText(button);
  QObject::connect(&box, &QMessageBox::finished, &app, &QApplication::quit);
  box.show();
  app.exec();
  return 1;
}

}  // namespace

std::optional<std::string> GameShell::lockRefusal(const platform::FileDefaultsStore& store) {
  if (store.lockError().empty()) return std::nullopt;
  // The language the player chose is stored in the folder this copy must
  // leave alone; the device's is the nearest guess at it.
  LanguageHelper::setLanguage(LanguageHelper::getPreferedLanguage());
  if (!store.otherCopyHolds()) return store.lockError();
  return LanguageHelper::get("Save_OtherCopy", {store.careerFile().parent_path().string()});
}

void GameShell::showStartNotices() {
  // A lost career's box the game ended under (a kill, a power cut, a quit)
  // or that went without its button is shown again at the next start; only
  // the player's press of it settles it, not that of another box beside it.
  for (const auto& notice : SaveNotices::atStart()) {
    if (notice.untilSeen)
      Platform::alerts().showUntilPressed("Kelvray", notice.text, LanguageHelper::get("Dialog_Ok"),
                                          [] { SaveNotices::seenAtStart(); });
    else
      Platform::alerts().show("Kelvray", notice.text, LanguageHelper::get("Dialog_Ok"), {});
  }
}

void GameShell::fillWindowEdges(ui::GameWindow& window) {
  constexpr std::uint32_t foot = palette::kScreenBackgroundBottom >> 8;
  window.winId();
  auto* edges = platform::qt::X11WindowEdges::fill(*window.windowHandle(), foot);
  if (!edges) return;
  ui::PopupHost* popups = window.popupHost();
  QObject::connect(popups, &ui::PopupHost::veilChanged, edges,
                   [edges, popups] { edges->setColour(popups->shownAtFoot(foot)); });
}

int GameShell::run(int argc, char** argv, const FirstScreen& firstScreen) {
  skipBusAutolaunch();
  ui::GameWindow::chooseScaleBeforeStart(argc, argv,
                                         [&] { return platform::qt::X11Screen::availableSize(argc, argv); });
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvray"));
  if (!qEnvironmentVariableIsEmpty("KELVRAY_TRACE_START")) app.installEventFilter(new StartTrace(&app));
  // A game that ended on an error shows it from a process of its own.
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == kShowErrorOption)
    return showErrorUntilClosed(app, QString::fromUtf8(argv[2]), argc == 4 ? QString::fromUtf8(argv[3]) : QString());

  // Where the game would end on broken data, the player is told first, by a
  // new copy of the program that only shows the line (this one is ending, so
  // it cannot run a window); the saved files are left as they are.
  platform::setFatalNotice([](std::string_view line) {
    platform::spawnDetached({"/proc/self/exe", kShowErrorOption, std::string(line), LanguageHelper::get("Dialog_Ok")});
  });

  auto store = std::make_shared<platform::FileDefaultsStore>(Platform::paths().preferencesFolder());
  if (const auto refusal = lockRefusal(*store)) {
    platform::Console::line(store->lockError());
    return showErrorUntilClosed(app, QString::fromStdString(*refusal),
                                QString::fromStdString(LanguageHelper::get("Dialog_Ok")));
  }
  Platform::setDefaults(store);
  Platform::setDispatcher(std::make_shared<platform::qt::QtDispatcher>());
  // Qt reads the system's font list at the first text drawn, the main
  // menu's first frame. Its font database may be filled from any thread, so
  // a worker fills it while the start-up pause sleeps.
  Platform::dispatcher().runInBackground([] { QFontDatabase::families(); });
  auto alerts = std::make_shared<platform::qt::QtAlertPresenter>();
  Platform::setAlerts(alerts);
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

  ui::GameWindow window;
  alerts->setParentWindow(&window);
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
  fillWindowEdges(window);
  window.show();
  showStartNotices();

  // A window another program destroys is a close, as the desktop's is.
  platform::qt::X11WindowDestroyed::closeWhenDestroyed(window);
  QuitPath::install(app);
  return app.exec();
}

}  // namespace kelvray
