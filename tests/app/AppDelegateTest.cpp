#include "app/AppDelegate.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameShell.h"
#include "app/QuitPath.h"
#include "foundation/FileHelper.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "platform/AtomicFile.h"
#include "platform/DefaultsStore.h"
#include "platform/Paths.h"
#include "support/ConsoleLog.h"
#include "support/ScopedPlatform.h"
#include "support/ShippedTexts.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/popups/DialogPopupViewController.h"
#include "ui/framework/popups/ProgressViewController.h"

namespace kelvray {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps what it was asked to send.
class RecordingMailComposer final : public platform::MailComposer {
 public:
  bool compose(const platform::MailMessage& message, Done done) override {
    sent.push_back(message);
    if (done) done(result, detail);
    return works;
  }
  std::vector<platform::MailMessage> sent;
  bool works = true;
  Result result = Result::Saved;
  std::string detail;
};

class AppDelegateTest : public ::testing::Test {
 protected:
  AppDelegateTest() {
    platform.useSeededRandom(3);
    testing::useShippedEnglishTexts(platform);
    GameOptions::removeLangauge();
  }
  ~AppDelegateTest() override { GameFactory::closeFactory(); }

  std::unique_ptr<AppDelegate> launch() {
    auto app = std::make_unique<AppDelegate>(AppDelegate::Options{0}, mail);
    app->didFinishLaunching();
    platform.dispatcher->runUntilIdle();
    return app;
  }
  // The shipped Russian table beside the English one, so that a test sees
  // which of the two the game chose.
  void shipRussian() {
    const auto shipped = platform::Paths::fromEnvironment().bundleRoot / "ru.lproj" / "Localizable.strings";
    std::filesystem::create_directories(platform.root / "bundle" / "ru.lproj");
    std::filesystem::copy_file(shipped, platform.root / "bundle" / "ru.lproj" / "Localizable.strings");
    platform.locale->languages = {"ru-RU"};
  }
  void postMailRequest(const platform::Dictionary& info) {
    platform.notifications->post("observerShowMailComposerContactUs", "Helper", info);
  }

  testing::ScopedPlatform platform;
  std::shared_ptr<RecordingMailComposer> mail = std::make_shared<RecordingMailComposer>();
};

TEST_F(AppDelegateTest, StartUpRunsItsStepsInOrder) {
  GameOptions::setSaveOnBackground(true);
  platform.locale->languages = {"de-DE"};
  testing::ConsoleLog log;
  auto app = launch();

  EXPECT_FALSE(GameOptions::isSaveOnBackground());
  for (const auto& folder : {FileHelper::getGameDataFolder(), FileHelper::getDownloadFolder(), FileHelper::getExportFolder()})
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
  EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::German);
  EXPECT_EQ(GameOptions::getRunCount(), 1);
  // The folders before the run is counted; the server time asked for before
  // the house-ad list.
  std::vector<std::string> steps;
  for (const std::string& line : log.lines)
    if (line.rfind("Creating Structure at ", 0) == 0 || line.rfind("Run Count:", 0) == 0) steps.push_back(line);
  EXPECT_THAT(steps, ElementsAre("Creating Structure at " + (platform.root / "home").string(), "Run Count:1"));
  const auto requests = platform.http->requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_THAT(requests[0], HasSubstr("/utils/datetime.php"));
  EXPECT_THAT(requests[1], HasSubstr("/gameads/GameAds.txt"));
  EXPECT_EQ(platform.notifications->observerCount("observerShowMailComposerContactUs"), 1u);
  EXPECT_EQ(platform.notifications->observerCount("observerShowGameCenter"), 1u);

  // A stored language wins over the device's at the next start.
  app.reset();
  platform.locale->languages = {"fr-FR"};
  app = launch();
  EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::German);
  EXPECT_EQ(GameOptions::getRunCount(), 2);
}

// Saved on going to the background only where the hub armed it; minimising
// and then quitting runs the sequence once; requests are heard only in front.
TEST_F(AppDelegateTest, TheBackgroundSavesOnlyWhenArmedAndSilencesRequests) {
  auto app = launch();
  GameFactory::sharedInstance().newGame();
  const int commits = platform.defaults->commitCount;
  testing::ConsoleLog log;
  platform.lifecycle->enterBackground();
  EXPECT_TRUE(log.contains("Background Skipping!"));
  EXPECT_EQ(platform.defaults->commitCount, commits);
  postMailRequest({});
  EXPECT_TRUE(mail->sent.empty());

  platform.lifecycle->enterForeground();
  GameOptions::setSaveOnBackground(true);
  platform.lifecycle->enterBackground();
  platform.lifecycle->enterBackground();
  EXPECT_TRUE(log.contains("Background Saving!"));
  EXPECT_TRUE(GameFactory::isLoadAvailable());
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Background Saving!"), 1);
  platform.lifecycle->enterForeground();
  postMailRequest({});
  EXPECT_EQ(mail->sent.size(), 1u);
}

// Every way the desktop ends the game takes the one quit path: on the hub
// (armed) the career is saved, a desktop session ending (SIGHUP) included.
TEST_F(AppDelegateTest, QuitSignalsSaveAnArmedCareer) {
  auto delegate = launch();
  GameFactory::sharedInstance().newGame();
  for (int quitSignal : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(quitSignal);
    platform.lifecycle->enterForeground();
    GameOptions::setSaveOnBackground(true);
    const int commits = platform.defaults->commitCount;
    int argc = 1;
    char name[] = "app_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication loop(argc, argv);
    QuitPath::install(loop);
    QTimer::singleShot(0, &loop, [quitSignal] { ::raise(quitSignal); });
    // A signal that does not quit fails here rather than hanging the suite.
    QTimer::singleShot(10'000, &loop, [&loop] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(platform.defaults->commitCount, commits + 1);
  }
}

// A quit that comes while a popup the player cannot cancel is up (a logo
// install, a career loading) is kept, not dropped: the game ends through the
// same save as soon as the popup's work is over, not after the bar's time.
// Under a question it ends at once.
TEST_F(AppDelegateTest, AQuitUnderAPopupIsKeptUntilItsWorkIsOver) {
  using ui::GameViewFactory;
  using ui::GenericPopupViewController;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  auto delegate = launch();
  GameFactory::sharedInstance().newGame();
  // Each popup's work is over when `finish` runs: the game's clock stands
  // still until then.
  struct Case {
    const char* name;
    std::function<GenericPopupViewController*(std::function<void()>& finish)> popup;
    bool waits;
  };
  const std::vector<Case> cases = {
      {"a worker under a long bar, as a logo install",
       [this](std::function<void()>& finish) {
         finish = [this] { platform.dispatcher->advance(0.5); };
         return GameViewFactory::popupProgressWithTitle("Installing", false, 3.0f, [] {}, {});
       },
       true},
      {"the main thread's work, as a career loading",
       [this](std::function<void()>& finish) {
         finish = [this] { platform.dispatcher->advance(0.5); };
         return GameViewFactory::popupProgressWithTitle("Loading", true, 0, [] {}, {});
       },
       true},
      {"a message without buttons",
       [this](std::function<void()>& finish) {
         auto* popup = GameViewFactory::popupDialogWithMessage("m", {});
         popup->setBtnType(ui::DialogPopupViewController::kNoButton);
         finish = [this, popup] {
           popup->closePopup({});
           platform.dispatcher->advance(0.5);
         };
         return popup;
       },
       true},
      {"a question", [](std::function<void()>&) { return GameViewFactory::popupQuestionWithMessage("m", {}, {}); },
       false},
  };
  // One application for every case: the widgets' helpers outlive a window.
  int argc = 1;
  char name[] = "app_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QuitPath::install(app);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.lifecycle->enterForeground();
    GameOptions::setSaveOnBackground(true);
    const int commits = platform.defaults->commitCount;
    ui::GameWindow window;
    window.screenStack()->pushController(new ui::TQViewController, false);
    window.show();
    std::function<void()> finish;
    window.popupHost()->present(c.popup(finish), false);
    bool upAfterTheSignal = false;
    QTimer::singleShot(0, &app, [] { ::raise(SIGTERM); });
    QTimer::singleShot(300, &app, [&] {
      upAfterTheSignal = true;
      EXPECT_EQ(platform.defaults->commitCount, commits);
      finish();
    });
    // A quit that is dropped fails here rather than hanging the suite.
    QTimer::singleShot(5'000, &app, [&app] { app.exit(1); });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(upAfterTheSignal, c.waits);
    EXPECT_EQ(platform.defaults->commitCount, commits + 1);
  }
}

TEST_F(AppDelegateTest, ASupportMailCarriesItsFilesAndSaysWhenItCannotBeWritten) {
  auto app = launch();
  const auto zip = platform.root / "logs.Zip";
  const auto dtd = platform.root / "exportFile.dtd";
  ASSERT_TRUE(platform::writeFileAtomically(zip, platform::Bytes{'P', 'K'}, false, nullptr));
  ASSERT_TRUE(platform::writeFileAtomically(dtd, platform::Bytes{'<'}, false, nullptr));
  using platform::Value;
  postMailRequest({{"mailTo", Value(platform::Array{Value("support@test.invalid")})},
                   {"mailSubject", Value("Kelvray 2 - Version[1]")},
                   {"mailAttachments", Value(platform::Array{Value(zip.string()), Value(dtd.string()),
                                                             Value((platform.root / "gone.txt").string())})}});
  ASSERT_EQ(mail->sent.size(), 1u);
  const platform::MailMessage& sent = mail->sent.front();
  EXPECT_THAT(sent.to, ElementsAre("support@test.invalid"));
  EXPECT_EQ(sent.subject, "Kelvray 2 - Version[1]");
  EXPECT_FALSE(sent.body);
  ASSERT_EQ(sent.attachments.size(), 3u);
  EXPECT_EQ(sent.attachments[0].mimeType, "application/zip");
  EXPECT_EQ(sent.attachments[0].fileName, "logs.Zip");
  EXPECT_EQ(sent.attachments[0].data, (platform::Bytes{'P', 'K'}));
  EXPECT_EQ(sent.attachments[1].mimeType, "text/html");
  EXPECT_TRUE(sent.attachments[2].data.empty());

  testing::ConsoleLog log;
  mail->works = false;
  postMailRequest({});
  EXPECT_TRUE(log.contains("No email configured"));
}

// Nothing on the machine took the mail: the player, who pressed a button
// and waits for a mail program, is told which file holds the mail.
TEST_F(AppDelegateTest, WhenNoMailProgramTakesTheMailThePlayerIsToldWhereItWasWritten) {
  auto app = launch();
  mail->result = platform::MailComposer::Result::NoMailProgram;
  mail->detail = (platform.root / "Export" / "support-mail.eml").string();
  testing::ConsoleLog log;
  postMailRequest({});
  EXPECT_TRUE(log.contains("No email configured"));
  ASSERT_EQ(platform.alerts->openCount(), 1u);
  EXPECT_THAT(platform.alerts->current()->message, HasSubstr("mail program"));
  EXPECT_THAT(platform.alerts->current()->message, HasSubstr("\n" + mail->detail));
  EXPECT_EQ(platform.alerts->current()->buttonText, "OK");

  // Not even the file could be written: there is nothing to point to.
  mail->detail.clear();
  postMailRequest({});
  EXPECT_EQ(platform.alerts->alerts.size(), 1u);
}

// Where the options cannot be written (a full disk, a folder that takes no
// files) the device's language is the game's all the same for the session,
// so the start's warnings, the menu and its refusals speak it: the store,
// having taken nothing, would answer English.
TEST_F(AppDelegateTest, TheDevicesLanguageHoldsWhereTheOptionsCannotBeWritten) {
  shipRussian();
  const auto folder = platform::Platform::paths().preferencesFolder();
  for (const char* step : {"write", "create"}) {
    SCOPED_TRACE(step);
    std::filesystem::remove_all(folder);
    platform::Platform::setDefaults(std::make_shared<platform::FileDefaultsStore>(folder));
    LanguageHelper::setLanguage(GameLanguage::English);
    platform::setFileFaultForTesting([step](std::string_view s) { return s == step; });
    auto app = launch();
    EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::Russian);
    EXPECT_EQ(LanguageHelper::get("Dialog_Ok"), "ОК");
    EXPECT_FALSE(std::filesystem::exists(folder / "kelvray.options"));
    platform::setFileFaultForTesting(nullptr);
    GameOptions::removeLangauge();
  }
  platform::Platform::setDefaults(platform.defaults);
}

// A second copy of the game says why it stops in the device's language: the
// first copy's choice lies in the folder the second must leave alone.
TEST_F(AppDelegateTest, ASecondCopyIsRefusedInTheDevicesLanguage) {
  shipRussian();
  const auto folder = platform::Platform::paths().preferencesFolder();
  std::filesystem::create_directories(folder);
  // Held through a file of its own, as another process holds it.
  const int other = ::open((folder / "kelvray.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  platform::FileDefaultsStore second(folder);
  std::string expected = LanguageHelper::getLocalizableAsDict(GameLanguage::Russian).at("Save_OtherCopy");
  expected.replace(expected.find("<0>"), 3, folder.string());
  EXPECT_EQ(GameShell::lockRefusal(second), expected);
  EXPECT_EQ(LanguageHelper::get("Dialog_Ok"), "ОК");
  ::close(other);
}

}  // namespace
}  // namespace kelvray
