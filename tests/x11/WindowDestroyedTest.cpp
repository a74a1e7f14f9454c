#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/AppDelegate.h"
#include "app/QuitPath.h"
#include "foundation/GameOptions.h"
#include "model/career/GameFactory.h"
#include "platform/MailComposer.h"
#include "platform/qt/X11WindowDestroyed.h"
#include "support/ScopedPlatform.h"
#include "support/ShippedTexts.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/popups/ProgressViewController.h"

namespace kelvray {
namespace {

class NoMail final : public platform::MailComposer {
 public:
  bool compose(const platform::MailMessage&, Done) override { return false; }
};

// Another X client destroys the game's window, as `xdotool windowclose`
// does: no close is asked of it, the window is simply gone. The game ends
// as the desktop's close ends it, through the save on quit; a popup whose
// work runs holds it until that work is over, as it holds a close.
TEST(X11WindowDestroyed, TheGameQuitsThroughItsSaveAsAfterAClose) {
  testing::ScopedPlatform platform;
  platform.useSeededRandom(3);
  testing::useShippedEnglishTexts(platform);
  AppDelegate delegate(AppDelegate::Options{0}, std::make_shared<NoMail>());
  delegate.didFinishLaunching();
  platform.dispatcher->runUntilIdle();
  GameFactory::sharedInstance().newGame();
  QuitPath::install(*qApp);

  struct Case {
    const char* what;
    bool workRunning;
  };
  for (const Case& c : {Case{"over a screen", false}, Case{"over a career loading", true}}) {
    SCOPED_TRACE(c.what);
    platform.lifecycle->enterForeground();
    GameOptions::setSaveOnBackground(true);
    const int commits = platform.defaults->commitCount;
    ui::GameWindow window;
    window.screenStack()->pushController(new ui::TQViewController, false);
    bool workDone = false;
    if (c.workRunning) {
      // The game's clock stands still: the work runs only once the test
      // runs the clock on.
      auto* progress = new ui::ProgressViewController;
      progress->setMinBarTime(3.0f);
      progress->setWorkloadBlock([&workDone] { workDone = true; });
      window.popupHost()->present(progress, false);
    }
    platform::qt::X11WindowDestroyed::closeWhenDestroyed(window);
    window.show();
    ASSERT_TRUE(window.windowHandle());

    bool kept = false;
    QObject::connect(&window, &ui::GameWindow::closeDeferred, qApp, [&] {
      kept = true;
      EXPECT_EQ(platform.defaults->commitCount, commits) << "saved while the work still ran";
      EXPECT_FALSE(workDone);
      QMetaObject::invokeMethod(qApp, [&] { platform.dispatcher->advance(0.5); }, Qt::QueuedConnection);
    });
    // From a connection of its own, as another program would.
    const auto destroyer = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(destroyer.get()), 0);
    const auto id = static_cast<xcb_window_t>(window.winId());
    QTimer::singleShot(0, qApp, [&] {
      xcb_destroy_window(destroyer.get(), id);
      xcb_flush(destroyer.get());
    });
    // A game left running without its window fails here rather than
    // hanging the suite.
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    hang.start(10'000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(kept, c.workRunning);
    EXPECT_EQ(workDone, c.workRunning);
    EXPECT_EQ(platform.defaults->commitCount, commits + 1) << "the quit's save";
    EXPECT_FALSE(window.isVisible());
  }
  GameFactory::closeFactory();
}

}  // namespace
}  // namespace kelvray
