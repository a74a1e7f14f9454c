#include "app/AppDelegate.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "app/GameShell.h"
#include "app/QuitPath.h"
#include "foundation/FileHelper.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "platform/AtomicFile.h"
#include "platform/DefaultsStore.h"
#include "platform/Paths.h"
#include "rules/menu/NewCareer.h"
#include "platform/qt/QtAlertPresenter.h"
#include "rules/menu/SaveNotices.h"
#include "support/ConsoleLog.h"
#include "support/LoopbackServer.h"
#include "support/ScopedPlatform.h"
#include "support/ShippedTexts.h"
#include "support/StandInMailer.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/popups/DialogPopupViewController.h"
#include "ui/framework/popups/ProgressViewController.h"
#include "ui/screens/Screens.h"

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
  // The shipped Russian text of `key`, naming `argument`.
  static std::string russian(const std::string& key, const std::string& argument) {
    std::string text = LanguageHelper::getLocalizableAsDict(GameLanguage::Russian).at(key);
    if (const auto at = text.find("<0>"); at != std::string::npos) text.replace(at, 3, argument);
    return text;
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

// A quit (SIGTERM, no press) under every kind of popup the game shows. One
// that waits for the player, cancel button or not, lets the game end at
// once through the usual save. One whose work is running (a career loading,
// a logo package installing) keeps the quit until that work is over, then
// the game ends the same way, without waiting out the bar's time; one whose
// work is over while its bar still fills lets the game end at once.
TEST_F(AppDelegateTest, AQuitWaitsForAPopupsWorkButNeverForThePlayer) {
  using ui::DialogPopupViewController;
  using ui::GenericPopupViewController;
  using ui::ProgressViewController;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  auto delegate = launch();
  GameFactory::sharedInstance().newGame();
  int argc = 1;
  char name[] = "app_tests";
  char* argv[] = {name, nullptr};
  // One application for every case: the widgets' helpers outlive a window.
  QApplication app(argc, argv);
  QuitPath::install(app);
  ui::installScreens();

  const auto buttons = [](unsigned type) {
    return [type](GenericPopupViewController& popup) {
      static_cast<DialogPopupViewController&>(popup).setBtnType(type);
    };
  };
  // The game's clock stands still, so the work is over only once the test
  // runs the clock on.
  const auto work = [](bool mainThread) {
    return [mainThread](GenericPopupViewController& popup) {
      auto& progress = static_cast<ProgressViewController&>(popup);
      progress.setUseMainThead(mainThread);
      progress.setMinBarTime(3.0f);
    };
  };
  struct Case {
    const char* identifier;
    const char* what;
    std::function<void(GenericPopupViewController&)> set;
    bool keepsTheQuit;
    // The work has ended before the quit; the bar's time has not.
    bool workOverFirst = false;
  };
  const std::vector<Case> cases = {
      {"HelpPopupViewController", "a help text", {}, false},
      {"DialogPopupViewController", "a message", buttons(DialogPopupViewController::kOk), false},
      {"DialogPopupViewController", "a question", buttons(DialogPopupViewController::kYesNo), false},
      {"DialogPopupViewController", "a message without buttons", buttons(DialogPopupViewController::kNoButton), false},
      {"DialogImagePopupViewController", "a question with a picture", buttons(DialogPopupViewController::kYesNo),
       false},
      {"HorizontalDialogImagePopupViewController", "a message beside a picture", buttons(DialogPopupViewController::kOk),
       false},
      {"PositionSelectPopupViewController", "the market's role picker", {}, false},
      {"PlayerPopupViewController", "a player's actions", {}, false},
      {"ManagerPopupViewController", "the manager's actions", {}, false},
      // Quitting ends the fetch; nothing of the career hangs on it.
      {"DownloadPopupViewController", "a logo package downloading", {}, false},
      {"ProgressViewController", "work on the main thread, as a career loading", work(true), true},
      {"ProgressViewController", "work on a worker, as a logo install", work(false), true},
      {"ProgressViewController", "its work over, its bar still filling", work(true), true, true},
  };
  std::set<std::string> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    covered.insert(c.identifier);
    platform.lifecycle->enterForeground();
    GameOptions::setSaveOnBackground(true);
    const int commits = platform.defaults->commitCount;
    ui::GameWindow window;
    window.screenStack()->pushController(new ui::TQViewController, false);
    window.show();
    auto* popup = qobject_cast<GenericPopupViewController*>(ui::GameViewFactory::build(c.identifier));
    ASSERT_NE(popup, nullptr);
    if (c.set) c.set(*popup);
    window.popupHost()->present(popup, false);

    bool kept = false;
    QObject::connect(&window, &ui::GameWindow::closeDeferred, &app, [&] {
      kept = true;
      EXPECT_EQ(platform.defaults->commitCount, commits) << "saved while the work still ran";
      EXPECT_EQ(window.popupHost()->current(), popup);
      if (!c.keepsTheQuit) {
        app.exit(2);
        return;
      }
      // The work ends, if it has not, after the close was put off and
      // outside it; the popup slides out. A second in all at most: the
      // bar's three seconds never pass.
      QMetaObject::invokeMethod(&app, [this] { platform.dispatcher->advance(0.5); }, Qt::QueuedConnection);
    });
    QTimer::singleShot(0, &app, [&] {
      if (c.workOverFirst) platform.dispatcher->advance(0.5);
      ::raise(SIGTERM);
    });
    // A quit that is dropped fails here rather than hanging the suite.
    QTimer::singleShot(10'000, &app, [&app] { app.exit(1); });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(kept, c.keepsTheQuit);
    EXPECT_EQ(platform.defaults->commitCount, commits + 1);
    EXPECT_FALSE(window.isVisible());
  }
  for (const auto& scene : ui::GameViewFactory::scenes()) {
    if (!scene.popup) continue;
    EXPECT_TRUE(covered.count(scene.identifier)) << scene.identifier << " has no case";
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

  // Not even the file could be written: nothing to point to, but the
  // player, still waiting, hears that there is no mail.
  mail->detail.clear();
  postMailRequest({});
  ASSERT_EQ(platform.alerts->alerts.size(), 2u);
  EXPECT_EQ(platform.alerts->alerts.back().message, LanguageHelper::get("MainMenu_ContactUsMailNotMade"));
}

// What the player meets after pressing Contact, with stand-ins for
// xdg-email: the file the mail is in, and whether a mail program is missing
// or only would not take this mail; or, with no file and no mail program,
// that there is no mail at all.
TEST_F(AppDelegateTest, ThePlayerIsToldWhatBecameOfTheMail) {
  ASSERT_TRUE(platform::writeFileAtomically(platform.root / "blocked", platform::Bytes{'x'}, false, nullptr));
  const std::string draft = (platform.root / "Export" / "support-mail.eml").string();
  const std::string noMailProgram = LanguageHelper::get("MainMenu_ContactUsMailFile", {draft});
  struct Case {
    const char* name;
    std::string program;
    const char* draftFolder;
    std::string cause;  // logged before "No email configured"
    std::string told;
  };
  const auto mailer = [&](int status) { return testing::standInMailer(platform.root, status); };
  const std::string missing = (platform.root / "not-installed").string();
  const Case cases[] = {
      {"command line not understood", mailer(1), "Export",
       mailer(1) + " ended with status 1 (error in command line syntax)",
       LanguageHelper::get("MainMenu_ContactUsMailFileRefused", {draft})},
      {"a file it was given is not there", mailer(2), "Export",
       mailer(2) + " ended with status 2 (one of the files passed on the command line did not exist)",
       LanguageHelper::get("MainMenu_ContactUsMailFileRefused", {draft})},
      {"no mail program", mailer(3), "Export",
       mailer(3) + " ended with status 3 (a required tool could not be found)", noMailProgram},
      {"the mail program failed", mailer(4), "Export", mailer(4) + " ended with status 4 (the action failed)",
       noMailProgram},
      {"no xdg-email", missing, "Export", missing + " could not be started", noMailProgram},
      {"no draft, the mail program failed", mailer(4), "blocked", mailer(4) + " ended with status 4 (the action failed)",
       LanguageHelper::get("MainMenu_ContactUsMailNotMade")},
      {"no draft, no xdg-email", missing, "blocked", missing + " could not be started",
       LanguageHelper::get("MainMenu_ContactUsMailNotMade")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppDelegate app(AppDelegate::Options{0},
                    std::make_shared<platform::XdgMailComposer>(platform.root / c.draftFolder, c.program));
    app.addObservers();
    testing::ConsoleLog log;
    postMailRequest({{"mailTo", platform::Value(platform::Array{platform::Value("support@test.invalid")})}});
    ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return platform.alerts->openCount() > 0; }));
    EXPECT_TRUE(log.contains(c.cause));
    EXPECT_TRUE(log.contains("No email configured"));
    EXPECT_EQ(platform.alerts->current()->message, c.told);
    EXPECT_EQ(platform.alerts->current()->buttonText, "OK");
    platform.alerts->pressButton();
    ASSERT_EQ(platform.alerts->openCount(), 0u);
  }
  // xdg-email's 1 and 2 say nothing of the mail program.
  EXPECT_THAT(cases[0].told, ::testing::Not(HasSubstr("No mail program")));
  EXPECT_THAT(cases[0].told, HasSubstr("\n" + draft));
}

// A file that could not be read is left out of what the mail program is
// given: xdg-email refuses the whole mail over one missing file.
TEST_F(AppDelegateTest, AnAttachmentThatCannotBeReadIsNotHandedToTheMailProgram) {
  const std::string mailer = testing::standInMailer(platform.root, 0);
  AppDelegate app(AppDelegate::Options{0},
                  std::make_shared<platform::XdgMailComposer>(platform.root / "Export", mailer));
  app.addObservers();
  const auto kept = platform.root / "exportFile.dtd";
  const auto gone = platform.root / "gone.zip";
  ASSERT_TRUE(platform::writeFileAtomically(kept, platform::Bytes{'<'}, false, nullptr));
  testing::ConsoleLog log;
  using platform::Value;
  postMailRequest({{"mailTo", Value(platform::Array{Value("support@test.invalid")})},
                   {"mailAttachments", Value(platform::Array{Value(gone.string()), Value(kept.string())})}});
  ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return log.contains("Mail saved"); }));
  const std::vector<std::string> arguments = testing::recordedArguments(mailer);
  EXPECT_THAT(arguments, ::testing::Contains(kept.string()));
  EXPECT_THAT(arguments, ::testing::Not(::testing::Contains(gone.string())));
  EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "--attach"), 1);
  EXPECT_EQ(platform.alerts->openCount(), 0u);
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

// A new career killed while unpacking leaves its staging folder behind: the
// next start removes it, so that it holds no room against the next new
// career. Not while another copy of the game holds the data folder: that
// one may be unpacking into it.
TEST_F(AppDelegateTest, TheStartRemovesAStagingFolderLeftByAKilledNewCareer) {
  const auto folder = platform::Platform::paths().preferencesFolder();
  const auto staged = NewCareer::stagingFolder() / "Regions" / "England" / "a.png";
  const auto stage = [&] {
    std::filesystem::create_directories(staged.parent_path());
    std::ofstream(staged) << "png";
  };
  std::filesystem::create_directories(folder);
  stage();
  {
    // Held through a file of its own, as another process holds it.
    const int other = ::open((folder / "kelvray.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    platform::Platform::setDefaults(std::make_shared<platform::FileDefaultsStore>(folder));
    launch();
    EXPECT_TRUE(std::filesystem::exists(staged)) << "removed under another copy of the game";
    ::close(other);
  }
  platform::Platform::setDefaults(std::make_shared<platform::FileDefaultsStore>(folder));
  launch();
  EXPECT_FALSE(std::filesystem::exists(NewCareer::stagingFolder()));
  EXPECT_TRUE(std::filesystem::is_directory(FileHelper::getGameDataFolder()));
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
  EXPECT_EQ(GameShell::lockRefusal(second), russian("Save_OtherCopy", folder.string()));
  EXPECT_EQ(LanguageHelper::get("Dialog_Ok"), "ОК");
  ::close(other);
}

// A data folder that is missing and cannot be made (here its parent is a
// file; a read-only or full disk, or no permission, the same) does not stop
// the game as a second copy does: it starts in the device's language, says
// at once that it cannot save in the folder, refuses a new career and
// makes nothing.
TEST_F(AppDelegateTest, AFolderThatCannotBeMadeStartsTheGameAndKeepsNothing) {
  shipRussian();
  const auto home = platform::Platform::paths().documentsRoot;
  const auto folder = platform::Platform::paths().preferencesFolder();
  std::filesystem::remove_all(home);
  ASSERT_TRUE(platform::writeFileAtomically(home, {'x'}, false, nullptr));
  auto store = std::make_shared<platform::FileDefaultsStore>(folder);
  EXPECT_EQ(GameShell::lockRefusal(*store), std::nullopt);
  platform::Platform::setDefaults(store);
  LanguageHelper::setLanguage(GameLanguage::English);
  auto app = launch();

  EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::Russian);
  const std::string unwritable = russian("Save_Unwritable", folder.string());
  const auto notices = SaveNotices::atStart();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices.front().text, unwritable);
  EXPECT_EQ(SaveNotices::newCareerRefusal(), russian("MainMenu_NewGameNoSave", "") + "\n\n" + unwritable);
  EXPECT_FALSE(SaveNotices::isContinueOffered());
  EXPECT_TRUE(std::filesystem::is_regular_file(home));
  app.reset();
  platform::Platform::setDefaults(platform.defaults);
}

// A career lost to damage is told at every start until the player presses
// its own box's OK: a quit with the box up, the box's window closed, or OK
// on the box beside it (a folder that takes no files) leave it to be told
// at the next start.
TEST_F(AppDelegateTest, ALostCareerIsSettledOnlyByItsOwnOk) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "app_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QuitPath::install(app);
  QWidget window;
  window.show();
  const auto folder = platform::Platform::paths().preferencesFolder();
  // The newest copy damaged and no earlier one to stand in for it.
  const auto loseTheCareer = [&folder] {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(platform::writeFileAtomically(folder / "kelvray.career", {'x'}, false, nullptr));
  };
  const std::string lost =
      LanguageHelper::get("Save_Lost", {(folder / "kelvray.career.damaged").string()});

  struct Boxes {
    QMessageBox* lost = nullptr;
    QMessageBox* other = nullptr;
  };
  std::shared_ptr<platform::qt::QtAlertPresenter> alerts;
  // A start of the game as far as its notices: a store on the files, and
  // the boxes over the window, with a folder that takes no files just then
  // so that a second box stands beside the lost career's.
  const auto start = [&] {
    window.show();
    alerts = std::make_shared<platform::qt::QtAlertPresenter>();
    alerts->setParentWindow(&window);
    platform::Platform::setAlerts(alerts);
    platform::Platform::setDefaults(std::make_shared<platform::FileDefaultsStore>(folder));
    platform::setFileFaultForTesting([](std::string_view step) { return step == "create"; });
    GameShell::showStartNotices();
    platform::setFileFaultForTesting(nullptr);
    Boxes boxes;
    for (auto* box : window.findChildren<QMessageBox*>(QStringLiteral("alertBox"))) {
      if (!box->isVisible()) continue;
      (box->text().toStdString().find(lost) != std::string::npos ? boxes.lost : boxes.other) = box;
    }
    return boxes;
  };
  const auto ok = [](QMessageBox* box) { box->findChild<QAbstractButton*>(QStringLiteral("alertButton"))->click(); };

  const struct {
    const char* what;
    std::function<void(const Boxes&)> end;
  } unanswered[] = {
      {"a quit with the box up",
       [&](const Boxes&) {
         QTimer::singleShot(0, &app, [] { ::raise(SIGTERM); });
         // A quit that is dropped fails here rather than hanging the suite.
         QTimer::singleShot(10'000, &app, [&app] { app.exit(1); });
         EXPECT_EQ(app.exec(), 0);
       }},
      {"its window closed", [](const Boxes& boxes) { boxes.lost->close(); }},
      {"OK on the other box", [&ok](const Boxes& boxes) { ok(boxes.other); }},
  };
  for (const auto& c : unanswered) {
    SCOPED_TRACE(c.what);
    loseTheCareer();
    const Boxes boxes = start();
    ASSERT_NE(boxes.lost, nullptr);
    ASSERT_NE(boxes.other, nullptr);
    c.end(boxes);
    EXPECT_NE(start().lost, nullptr) << "told no more after it went unanswered";
  }
  const Boxes boxes = start();
  ASSERT_NE(boxes.lost, nullptr);
  ok(boxes.lost);
  EXPECT_EQ(start().lost, nullptr) << "told again after its OK";
  alerts.reset();
  platform::Platform::setAlerts(platform.alerts);
  platform::Platform::setDefaults(platform.defaults);
}

}  // namespace
}  // namespace kelvray
