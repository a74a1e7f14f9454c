#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <algorithm>
#include <set>
#include <vector>
#include <string>

#include "foundation/FileHelper.h"
#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/Utf8.h"
#include "foundation/LanguageHelper.h"
#include "hub/HubCareer.h"
#include "logos/PackageZip.h"
#include "model/career/FinanceType.h"
#include "model/world/CountryFactory.h"
#include "model/world/GameDataLoader.h"
#include "platform/AtomicFile.h"
#include "platform/CurlHttpClient.h"
#include "services/NetworkHelper.h"
#include "services/NetworkTestSupport.h"
#include "support/LoopbackServer.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQProgressBar.h"
#include "ui/framework/popups/ProgressViewController.h"
#include "ui/screens/hub/GameMenuViewController.h"
#include "rules/hub/WeekRunner.h"
#include "ui/screens/logos/DownloadPopupViewController.h"
#include "ui/screens/logos/LogoImportViewController.h"
#include "rules/logos/LogoInstaller.h"
#include "rules/logos/LogoPackageList.h"
#include "ui/screens/logos/LogoPackageTable.h"

namespace kelvray::ui {
namespace {

namespace fs = std::filesystem;
using testing::HubCareer;

std::string qs(const QString& text) { return text.toStdString(); }

// The server keeps its package files under dot-less names, listed scrambled.
std::string scrambled(const std::string& name) { return "X" + Helper::reverseString(name) + "X"; }

std::string readText(const fs::path& path) {
  const auto bytes = platform::readWholeFile(path, nullptr);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

std::set<std::string> tree(const fs::path& folder) {
  std::set<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    paths.insert(fs::relative(entry.path(), folder).string());
  return paths;
}

// The logo packages over a loopback server, in the game's window over a
// stand-in for the hub, on a career from the bundle.
class LogoImportScreenTest : public testing::UiTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    platform::Platform::setHttp(std::make_shared<platform::CurlHttpClient>());
    platform.settings->set(platform::Settings::kServerUrl, server.baseUrl());
    const Team* opponent = nextOpponent();
    ASSERT_NE(opponent, nullptr);
    opponentLogo = regionOf(*opponent) + "/" + Team::downloadedLogoFileName(opponent->name());
    clubLogo = regionOf(HubCareer::club()) + "/" + Team::downloadedLogoFileName(HubCareer::club().name());
    const std::string password = platform.settings->logoPackagePassword();
    const std::string red = testing::pngOf(Qt::red), blue = testing::pngOf(Qt::blue);
    const fs::path scratch = platform.temp.path() / "scratch.zip";
    package("good", testing::makePackage(scratch, {{opponentLogo, red},
                                                   {clubLogo, blue},
                                                   {regionOf(HubCareer::club()) + "/ReadMe.txt", "Thanks!"}},
                                         password));
    package("hostile", testing::makePackage(scratch, {{opponentLogo, red},
                                                      {"../../../../" + escapedName(), red},
                                                      {clubLogo, "/etc/passwd", true}},
                                            password));
    package("locked", testing::makePackage(scratch, {{opponentLogo, red}}, "NOTTHEPASSWORD"));
    server.on(LogoPackageList::kListPath,
              testing::LoopbackServer::Reply(
                  200, "// Logo packs\n" + entry("good", "England 2024", "Kit Maker", "12 KB") +
                           entry("hostile", "Hostile", "Nobody", "1 KB") + entry("locked", "Locked", "Nobody", "1 KB") +
                           entry("missing", "Missing", "Nobody", "1 KB") + "not an address;Broken;Nobody;1 KB;\n"));
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }

  static const Team* nextOpponent() {
    const FixturePtr fixture = FixtureEntry::getFixture(WeekRunner::getWeeklyFixtures(), &HubCareer::club());
    return fixture ? fixture->getUserOpponent() : nullptr;
  }
  static std::string regionOf(const Team& club) {
    return CountryFactory::sharedInstance().getCountry(club.countryCode())->name();
  }
  // Where a package's entry "<region>/<file>" is installed.
  static fs::path installed(const std::string& entry) {
    const fs::path name(entry);
    return GameDataLoader::getPathForRegionLogos(name.parent_path().string()) / name.filename();
  }
  static std::string escapedName() { return "kelvray-escaped-" + std::to_string(::getpid()) + ".png"; }
  void package(const std::string& name, std::string zip) {
    testing::LoopbackServer::Reply reply(200, std::move(zip));
    reply.contentType = "application/zip";
    server.on("/packs/" + name, reply);
    packages[name] = reply;
  }
  std::string entry(const std::string& name, const std::string& desc, const std::string& author,
                    const std::string& size) const {
    return server.url("/packs/" + scrambled(name)) + ";" + desc + ";" + author + ";" + size + ";\n";
  }

  LogoImportViewController* openScreen() {
    base->vcShow(GameViewFactory::logoImportView(), false);
    settle();
    return qobject_cast<LogoImportViewController*>(top());
  }
  // A tap on the row, scrolled into view as a player would.
  void choose(LogoImportViewController* screen, int row) {
    LogoPackageTable* table = screen->table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->tapPoint(row));
    settle();
  }
  static int rowCount(LogoImportViewController* screen) { return screen->table()->rows().rowCount(); }
  static std::string rowText(LogoImportViewController* screen, int row, int role = Qt::DisplayRole) {
    const LogoPackageModel& rows = screen->table()->rows();
    return qs(rows.data(rows.index(row), role).toString());
  }
  // The download popup slides out, the install's bar runs its time, its
  // popup slides out.
  void finishInstall() {
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
    runFor(LogoImportViewController::kInstallBarSeconds + 0.05);
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  }

  TQViewController* top() const { return window.screenStack()->top(); }
  GenericPopupViewController* popup() const { return window.popupHost()->current(); }
  std::string popupText() const {
    auto* label = popup() ? popup()->findChild<QLabel*>(QStringLiteral("lblMessage")) : nullptr;
    return label ? qs(label->text()) : std::string();
  }
  // Popups slide in on Qt's own clock: only the picture waits for it.
  void picture(const std::string& name) {
    QTest::qWait(300);
    shoot(&window, name);
  }
  void answer(const char* button) {
    click(popup(), button);
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  }
  // Every file in the regions' Logos folders is some club's logo.
  static bool onlyClubLogosInstalled() {
    const LogoInstaller::ClubLogos clubs = LogoInstaller::clubLogos(HubCareer::career().gameData().getAllTeams());
    for (const auto& region : fs::directory_iterator(FileHelper::getGameDataRegionFolder())) {
      const fs::path logos = region.path() / "Logos";
      if (!fs::exists(logos)) continue;
      const auto names = clubs.find(region.path().filename().string());
      for (const auto& file : fs::directory_iterator(logos)) {
        if (names == clubs.end() || !names->second.contains(file.path().filename().string())) {
          ADD_FAILURE() << "not a club's logo: " << file.path();
          return false;
        }
      }
    }
    return true;
  }
  static bool customFileLoaded() { return HubCareer::career().userSettings().customFileLoaded(); }
  // `count` entries, each `badge` as the logo of a club of its own; where
  // each is installed goes to `paths`.
  static std::vector<testing::PackageEntry> clubBadges(std::size_t count, const std::string& badge,
                                                       std::vector<fs::path>& paths) {
    std::vector<testing::PackageEntry> entries;
    for (const Team* club : HubCareer::career().gameData().getAllTeams()) {
      if (paths.size() == count) break;
      const std::string entry = regionOf(*club) + "/" + Team::downloadedLogoFileName(club->name());
      if (std::find(paths.begin(), paths.end(), installed(entry)) != paths.end()) continue;
      entries.emplace_back(entry, badge);
      paths.push_back(installed(entry));
    }
    return entries;
  }
  static void useLanguage(GameLanguage language) {
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
  }

  testing::LoopbackServer server;
  std::map<std::string, testing::LoopbackServer::Reply> packages;  // as `server` serves them, by name
  GameWindow window;
  TQViewController* base = new TQViewController;
  HubCareer hub;
  std::string opponentLogo;
  std::string clubLogo;
};

TEST_F(LogoImportScreenTest, OpeningSavesTheCareerAndListsThePackagesOnceTheyArrive) {
  HubCareer::career().userFinance().addEntry(finance_type::kCoinPacks, 4321);
  base->vcShow(GameViewFactory::logoImportView(), false);
  auto* screen = qobject_cast<LogoImportViewController*>(top());
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(rowCount(screen), 1);
  EXPECT_TRUE(screen->table()->rows().isLoading());
  EXPECT_EQ(rowText(screen, 0), "Downloading...");
  EXPECT_EQ(screen->table()->sizeHintForRow(0), 22);

  settle();
  ASSERT_EQ(rowCount(screen), 5);
  EXPECT_EQ(qs(find<QLabel>(screen, "lblAvailableTitle")->text()), "Logo Packs");
  EXPECT_EQ(rowText(screen, 0), "England 2024 (12 KB)");
  EXPECT_EQ(rowText(screen, 0, LogoPackageModel::kAuthorRole), "By Kit Maker - 127.0.0.1");
  EXPECT_EQ(screen->table()->sizeHintForRow(0), 42);
  EXPECT_EQ(server.requestCount(LogoPackageList::kListPath), 1);

  // Saved as the screen opened, before anything was chosen.
  GameFactory::closeFactory();
  GameFactory::sharedInstance().loadAll();
  const MoneyEntry* coins = HubCareer::career().userFinance().getEntry(finance_type::kCoinPacks, false);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->amount(), 4321);
}

// A list as long as the size limit on the list allows: painted rows, no
// widget for each, and the last is as reachable as the first.
TEST_F(LogoImportScreenTest, AListOfTensOfThousandsOfPackagesIsPaintedNotBuilt) {
  std::string list;
  for (int i = 0; i < 25'999; ++i) list += "x;P;A;1;\n";
  list += entry("good", "The last one", "Kit Maker", "12 KB");
  ASSERT_LE(list.size(), NetworkHelper::kTextMaxBytes);
  server.on(LogoPackageList::kListPath, testing::LoopbackServer::Reply(200, list));

  LogoImportViewController* screen = openScreen();
  ASSERT_EQ(rowCount(screen), 26'000);
  EXPECT_LT(screen->table()->findChildren<QWidget*>().size(), 10);
  EXPECT_EQ(rowText(screen, 25'999), "The last one (12 KB)");
  EXPECT_EQ(rowText(screen, 12'345, LogoPackageModel::kAuthorRole), "By A - ");
  choose(screen, 25'999);
  EXPECT_EQ(server.requestCount("/packs/good"), 1);
  EXPECT_NE(qobject_cast<DownloadPopupViewController*>(popup()), nullptr);
}

// A title of one letter under 100,000 accents fits the list's size limit;
// its row shows the letter and a few accents, and a press on it downloads
// the package as any other.
TEST_F(LogoImportScreenTest, AHostileTitleIsCutAsTheListIsReadAndItsRowStillWorks) {
  std::string accents;
  for (int i = 0; i < 100'000; ++i) accents += "\u0301";
  const std::string list = entry("good", "a" + accents, "Kit Maker" + accents.substr(0, 20'000), "12 KB");
  ASSERT_LE(list.size(), NetworkHelper::kTextMaxBytes);
  server.on(LogoPackageList::kListPath, testing::LoopbackServer::Reply(200, list));

  LogoImportViewController* screen = openScreen();
  ASSERT_EQ(rowCount(screen), 1);
  const std::string kept = accents.substr(0, 2 * kMaxCharacterExtras);
  EXPECT_EQ(rowText(screen, 0), "a" + kept + " (12 KB)");
  EXPECT_EQ(rowText(screen, 0, LogoPackageModel::kAuthorRole), "By Kit Maker" + kept + " - 127.0.0.1");
  shoot(&window, "logos-hostile-title");
  choose(screen, 0);
  EXPECT_EQ(server.requestCount("/packs/good"), 1);
  EXPECT_NE(qobject_cast<DownloadPopupViewController*>(popup()), nullptr);
}

TEST_F(LogoImportScreenTest, APackageIsDownloadedInstalledAndShownOnTheClubsBadges) {
  LogoImportViewController* screen = openScreen();
  choose(screen, 0);
  EXPECT_EQ(server.requestCount("/packs/good"), 1);
  EXPECT_NE(qobject_cast<DownloadPopupViewController*>(popup()), nullptr);
  finishInstall();
  EXPECT_EQ(popupText(), LanguageHelper::get("HttpRename_Complete"));

  const std::string red = testing::pngOf(Qt::red), blue = testing::pngOf(Qt::blue);
  const fs::path opponentPath = installed(opponentLogo), clubPath = installed(clubLogo);
  EXPECT_EQ(readText(opponentPath), red);
  EXPECT_EQ(readText(clubPath), blue);
  EXPECT_TRUE(onlyClubLogosInstalled());
  EXPECT_FALSE(fs::exists(FileHelper::getDownloadFolder()));
  EXPECT_TRUE(customFileLoaded());
  EXPECT_EQ(HubCareer::club().getLogoPath(), clubPath.string());

  answer("btnOk");
  EXPECT_EQ(top(), base) << "back to the screen that opened it";

  // The hub's next-match button shows the opponent's new badge.
  base->vcShow(GameViewFactory::gameMenuView(), false);
  settle();
  auto* menu = qobject_cast<GameMenuViewController*>(top());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->nextMatchImage(), opponentPath.string());
  const QImage badge = find<QLabel>(menu, "imgNextMatch")->pixmap().toImage();
  EXPECT_EQ(badge.pixelColor(badge.width() / 2, badge.height() / 2), QColor(Qt::red));
  picture("logos-hub-new-badge-en");
}

// Background work held until the test lets it run, on the test's thread:
// what the screen hands to a worker is seen not to have happened while the
// main queue goes on.
class HeldBackgroundDispatcher final : public platform::Dispatcher {
 public:
  explicit HeldBackgroundDispatcher(std::shared_ptr<platform::testing::ManualDispatcher> main)
      : main_(std::move(main)) {}
  void postMain(Task task) override { main_->postMain(std::move(task)); }
  TimerId postMainAfter(double seconds, Task task) override { return main_->postMainAfter(seconds, std::move(task)); }
  bool cancel(TimerId id) override { return main_->cancel(id); }
  void runInBackground(Task task) override { held_.push_back(std::move(task)); }

  int release() {
    std::vector<Task> tasks;
    tasks.swap(held_);
    for (Task& task : tasks) task();
    return static_cast<int>(tasks.size());
  }

 private:
  std::shared_ptr<platform::testing::ManualDispatcher> main_;
  std::vector<Task> held_;
};

// A package of a thousand large badges and thousands of stray entries: the
// main queue goes on while the badges are checked and copied by a worker,
// every club named gets its badge, and not one stray file is left.
TEST_F(LogoImportScreenTest, ABigPackageInstallsOnAWorkerAndKeepsOnlyTheClubsLogos) {
  std::vector<fs::path> badges;
  const std::string badge = testing::pngOf(Qt::darkGreen, 1024);
  std::vector<testing::PackageEntry> entries = clubBadges(1'040, badge, badges);
  ASSERT_EQ(badges.size(), 1'040u);
  const std::string dot = testing::pngOf(Qt::red, 1);
  while (entries.size() < 20'000) entries.emplace_back(regionOf(HubCareer::club()) + "/Stray" + std::to_string(entries.size()) + ".png", dot);
  package("good", testing::makePackage(platform.temp.path() / "scratch.zip", entries,
                                       platform.settings->logoPackagePassword()));

  auto held = std::make_shared<HeldBackgroundDispatcher>(platform.dispatcher);
  platform::Platform::setDispatcher(held);
  LogoImportViewController* screen = openScreen();
  held->release();  // the list
  settle();
  choose(screen, 0);
  held->release();  // the download
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  runFor(LogoImportViewController::kInstallBarSeconds + 0.05);
  EXPECT_NE(qobject_cast<ProgressViewController*>(popup()), nullptr) << "up until the install is done";
  EXPECT_FALSE(fs::exists(badges.front())) << "installed on the main queue";

  EXPECT_EQ(held->release(), 1);  // the install
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  EXPECT_EQ(popupText(), LanguageHelper::get("HttpRename_Complete"));
  for (const fs::path& path : badges) ASSERT_EQ(readText(path), badge) << path;
  EXPECT_TRUE(onlyClubLogosInstalled());
  EXPECT_FALSE(fs::exists(FileHelper::getDownloadFolder()));
  platform::Platform::setDispatcher(platform.dispatcher);
}

// The game is closed while a long install runs on its worker: the install
// stops at its next logo rather than holding the game open to its end, and
// leaves what a failed install leaves: the logos copied so far, each whole,
// the others as they were, no custom-logo setting, no download.
TEST_F(LogoImportScreenTest, AQuitDuringAnInstallStopsItAtItsNextLogo) {
  std::vector<fs::path> badges;
  const std::string badge = testing::pngOf(Qt::darkGreen, 1024);
  const std::vector<testing::PackageEntry> entries = clubBadges(1'040, badge, badges);
  ASSERT_EQ(badges.size(), 1'040u);
  package("good", testing::makePackage(platform.temp.path() / "scratch.zip", entries,
                                       platform.settings->logoPackagePassword()));
  // The install takes the regions and their logos in the order of their
  // names: the last one has its old logo still when the install stops.
  const fs::path lastBadge = *std::max_element(badges.begin(), badges.end());
  fs::create_directories(lastBadge.parent_path());
  std::ofstream(lastBadge) << "old logo";
  const auto installedCount = [&] {
    return std::count_if(badges.begin(), badges.end(),
                         [&](const fs::path& path) { return path != lastBadge && fs::exists(path); });
  };

  testing::SplitDispatcher split(platform);
  LogoImportViewController* screen = openScreen();
  ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return rowCount(screen) == 5; }));
  choose(screen, 0);
  // The download on its worker, its popup sliding out, the install's up.
  ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] {
    runFor(0.05);
    return qobject_cast<ProgressViewController*>(popup()) != nullptr;
  }));
  ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return installedCount() > 0; }));

  // The desktop's close, or Qt's at a quit signal: the install's popup holds
  // the window until the install has stopped.
  window.close();
  split.finishBackground();
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  EXPECT_FALSE(window.isVisible()) << "the close is carried out once the install has stopped";
  EXPECT_LT(installedCount(), 1'040 - 1) << "the install ran to its end";
  EXPECT_EQ(popupText(), LanguageHelper::get("HttpRename_Failed"));
  EXPECT_FALSE(customFileLoaded());
  EXPECT_TRUE(readText(lastBadge) == "old logo") << "the last logo was replaced";
  for (const fs::path& path : badges) {
    if (path != lastBadge && fs::exists(path)) ASSERT_TRUE(readText(path) == badge) << "not whole: " << path;
  }
  EXPECT_TRUE(onlyClubLogosInstalled());
  EXPECT_FALSE(fs::exists(FileHelper::getDownloadFolder()));
}

TEST_F(LogoImportScreenTest, FailuresAreReportedNeverAsCompleteAndLeaveNothingBehind) {
  const fs::path oldLogo = installed(opponentLogo);
  fs::create_directories(oldLogo.parent_path());
  std::ofstream(oldLogo) << "old logo";
  const std::set<std::string> before = tree(platform.temp.path());
  LogoImportViewController* screen = openScreen();
  for (const int row : {1, 2, 3}) {
    choose(screen, row);
    finishInstall();
    EXPECT_EQ(popupText(), LanguageHelper::get("HttpRename_Failed")) << row;
    answer("btnOk");
    EXPECT_EQ(popup(), nullptr) << row;
    EXPECT_EQ(top(), screen) << row;
    EXPECT_EQ(rowCount(screen), 5) << row;
    EXPECT_FALSE(customFileLoaded()) << row;
    EXPECT_EQ(readText(oldLogo), "old logo") << row;
    EXPECT_EQ(tree(platform.temp.path()), before) << row;
  }
  EXPECT_EQ(server.requestCount("/packs/missing"), 1);
  EXPECT_FALSE(fs::exists(platform.temp.path().parent_path() / escapedName()));
  EXPECT_FALSE(fs::exists(fs::temp_directory_path() / escapedName()));
}

TEST_F(LogoImportScreenTest, AnAddressThatCannotBeDownloadedSaysSoAndSoDoesTheLoadingRow) {
  LogoImportViewController* screen = openScreen();
  choose(screen, 4);
  EXPECT_EQ(popupText(), LanguageHelper::get("HttpRename_InvalidUrl"));
  answer("btnOk");
  EXPECT_EQ(popup(), nullptr);

  // A list that never arrives leaves the loading row for good.
  server.on(LogoPackageList::kListPath, testing::LoopbackServer::Reply(404, "<html>Not here</html>"));
  click(screen, "btnBack");
  settle();
  screen = openScreen();
  EXPECT_FALSE(screen->availableEntries());
  choose(screen, 0);
  EXPECT_EQ(popupText(), LanguageHelper::get("HttpRename_InvalidUrl"));
}

// The list read over https names a package on a plain-http server: anyone
// on the way could swap the package, so it is not even asked for, the
// player is told the download failed and the refusal is logged. Listed on
// https it installs, and the test setting lets plain http through.
TEST_F(LogoImportScreenTest, AListReadOverHttpsHasItsPackagesFetchedOverHttpsOnly) {
  testing::LoopbackServer secure(testing::LoopbackServer::Scheme::Https);
  platform::Platform::setHttp(std::make_shared<platform::CurlHttpClient>(platform::HttpLimits{}, secure.certificateFile()));
  platform.settings->set(platform::Settings::kServerUrl, secure.baseUrl());
  secure.on("/packs/good", packages.at("good"));
  secure.on(LogoPackageList::kListPath,
            testing::LoopbackServer::Reply(200, entry("good", "Plain", "Kit Maker", "12 KB") +
                                                    secure.url("/packs/" + scrambled("good")) +
                                                    ";Secure;Kit Maker;12 KB;\n"));
  const std::set<std::string> before = tree(FileHelper::getGameDataFolder());
  testing::ConsoleCapture console;
  LogoImportViewController* screen = openScreen();
  ASSERT_EQ(rowCount(screen), 2);
  choose(screen, 0);
  finishInstall();
  EXPECT_EQ(popupText(), LanguageHelper::get("HttpRename_Failed"));
  EXPECT_EQ(server.requestCount("/packs/good"), 0);
  EXPECT_EQ(tree(FileHelper::getGameDataFolder()), before);
  EXPECT_FALSE(customFileLoaded());
  const std::string refused = "refused: " + server.url("/packs/good");
  EXPECT_TRUE(std::any_of(console.lines.begin(), console.lines.end(),
                          [&](const std::string& line) { return line.find(refused) != std::string::npos; }))
      << "the log names the refused address";
  answer("btnOk");
  click(screen, "btnBack");
  settle();

  for (const auto& [row, allowPlainHttp] : {std::pair{1, "NO"}, std::pair{0, "YES"}}) {
    SCOPED_TRACE(row);
    platform.settings->set(platform::Settings::kAllowPlainHttp, allowPlainHttp);
    screen = openScreen();
    choose(screen, row);
    finishInstall();
    EXPECT_EQ(popupText(), LanguageHelper::get("HttpRename_Complete"));
    EXPECT_EQ(readText(installed(opponentLogo)), testing::pngOf(Qt::red));
    answer("btnOk");
  }
  EXPECT_EQ(secure.requestCount("/packs/good"), 1);
  EXPECT_EQ(server.requestCount("/packs/good"), 1);
}

// Downloads on a real worker thread, so the player can press Cancel while
// the package is still arriving.
TEST_F(LogoImportScreenTest, CancelStopsTheDownloadAndLeavesTheListAndTheLogosAsTheyWere) {
  testing::SplitDispatcher split(platform);
  testing::LoopbackServer::Reply slow(200, std::string(256 * 1024, 'z'));
  slow.chunkBytes = 4096;
  slow.chunkDelay = std::chrono::milliseconds(40);
  server.on("/packs/good", slow);
  for (const auto& [language, name] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Korean, "ko"}}) {
    useLanguage(language);
    LogoImportViewController* screen = openScreen();
    ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return rowCount(screen) == 5; }));
    const std::set<std::string> before = tree(FileHelper::getGameDataFolder());
    choose(screen, 0);
    auto* download = qobject_cast<DownloadPopupViewController*>(popup());
    ASSERT_NE(download, nullptr);
    auto* bar = find<TQProgressBar>(download, "progress");
    ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return bar->shownFraction() > 0.2; }));
    runFor(GenericPopupViewController::kSlideInSeconds + 0.05);
    picture(std::string("logos-downloading-") + name);

    click(download, "btnCancel");
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
    split.finishBackground();
    settle();
    EXPECT_EQ(popup(), nullptr) << "no completion, no dialog";
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(fs::exists(FileHelper::getDownloadFolder()));
    EXPECT_EQ(tree(FileHelper::getGameDataFolder()), before);
    EXPECT_FALSE(customFileLoaded());
    click(screen, "btnBack");
    settle();
  }
  useLanguage(GameLanguage::English);
}

TEST_F(LogoImportScreenTest, Screenshots) {
  for (const auto& [language, name] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Korean, "ko"}}) {
    useLanguage(language);
    base->vcShow(GameViewFactory::logoImportView(), false);
    auto* screen = qobject_cast<LogoImportViewController*>(top());
    picture(std::string("logos-loading-") + name);
    settle();
    picture(std::string("logos-list-") + name);

    choose(screen, 2);
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
    runFor(1.0);
    picture(std::string("logos-installing-") + name);
    runFor(LogoImportViewController::kInstallBarSeconds);
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
    picture(std::string("logos-failed-") + name);
    answer("btnOk");

    choose(screen, 4);
    runFor(0.3);
    picture(std::string("logos-invalid-") + name);
    answer("btnOk");

    choose(screen, 0);
    finishInstall();
    runFor(0.3);
    picture(std::string("logos-complete-") + name);
    answer("btnOk");
    ASSERT_EQ(top(), base);
  }
  useLanguage(GameLanguage::English);
}

}  // namespace
}  // namespace kelvray::ui
