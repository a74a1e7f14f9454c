/*
 * Plays a whole career through the real screens, pressing buttons as a player would, and checks
 * the game's state against what the screens showed. The constructor sets up the services and a
 * loopback server. playCareer then boots the game, founds or takes over a club and runs three
 * seasons, each made of weeks, a season's end and a quit with a reload. The steps share counters
 * and sets of seen screens and popups, which are judged at the end of each season and of the run.
 * They depend on order: each expects the screen the step before it left on top.
 */
#include "acceptance/PlayThrough.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <iostream>

#include "app/AppDelegate.h"
#include "app/PurchaseCredit.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "match/MatchPlayback.h"
#include "match/RTMatchScenarioFactory.h"
#include "match/TeamSelection.h"
#include "model/career/GameFactory.h"
#include "model/world/Team.h"
#include "platform/BundleInfo.h"
#include "platform/CurlHttpClient.h"
#include "platform/Platform.h"
#include "platform/StoreBackend.h"
#include "services/IAPHelper.h"
#include "services/InAppPurchaseManager.h"
#include "services/NetworkHelper.h"
#include "services/RemoteAdFactory.h"
#include "services/RemoteConfigFactory.h"
#include "services/ServerDateSession.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/InputBlocker.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/framework/popups/DialogPopupViewController.h"
#include "ui/framework/popups/StorePopups.h"
#include "ui/screens/clubcreation/ClubSelectViewController.h"
#include "ui/screens/clubcreation/CountrySelectViewController.h"
#include "ui/screens/clubcreation/CreateClubViewController.h"
#include "ui/screens/clubcreation/IconGrid.h"
#include "ui/screens/clubcreation/NameField.h"
#include "ui/screens/hub/GameMenuViewController.h"
#include "rules/hub/WeekRunner.h"
#include "rules/logos/LogoPackageList.h"
#include "ui/screens/match/MatchViewController.h"
#include "ui/screens/match/TeamSheets.h"
#include "ui/screens/menu/AboutViewController.h"
#include "ui/screens/menu/LoadViewController.h"
#include "ui/screens/menu/MainMenuViewController.h"
#include "rules/shop/GiftRules.h"
#include "ui/screens/summaries/MatchSummaryViewController.h"
#include "ui/screens/summaries/SeasonSummaryViewController.h"
#include "week/SeasonInvariants.h"

namespace kelvray::testing {

namespace {

using namespace ui;

// The small margin on top of the fade makes sure a wait of this length ends after the fade does,
// not on its last frame.
constexpr double kAfterFade = ScreenStack::kFadeSeconds + 0.05;

GameFactory& career() { return GameFactory::sharedInstance(); }

// The weeks of each season that start with a tour of the screens; ten tours
// in all, one for each language.
std::vector<int> tourWeeks(int season) {
  // Seasons one and two give three tours each and season three gives four: 3 + 3 + 4 = 10.
  // Changing these lists or the number of seasons means changing `languages` too, as playCareer
  // expects every language to have been used.
  if (season < 3) return {0, 13, 26};
  return {0, 10, 20, 30};
}

// Focus in, the text as typed, focus out: what a player does in a field.
void type(NameField* field, const QString& text) {
  // sendEvent delivers at once, so the field has handled the focus before the first key arrives,
  // and the last key before the focus leaves. Sending the events directly also spares the test
  // from depending on which window the desktop has made active.
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(field, &in);
  QTest::keyClicks(field, text);
  QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(field, &out);
}

}  // namespace

PlayThrough::PlayThrough()
    : languages{GameLanguage::English, GameLanguage::French,  GameLanguage::Spanish, GameLanguage::Portuguese,
                GameLanguage::German,  GameLanguage::Russian, GameLanguage::Japanese, GameLanguage::Turkish,
                GameLanguage::Italian, GameLanguage::Korean} {
  // As the desktop shell starts the game, over the fakes: the stores the
  // real bundle's paths left, the engine's line-ups, the purchase handler
  // before anything can deliver, the delegate's start-up without its pause.
  platform::Platform::setDefaults(platform.defaults);
  platform::Platform::setKeychain(platform.keychain);
  // This takes the place of the scripted client that ScopedPlatform installed, so requests now
  // pass through real sockets to `server`.
  platform::Platform::setHttp(std::make_shared<platform::CurlHttpClient>());
  platform.settings->set(platform::Settings::kServerUrl, server.baseUrl());
  platform.settings->set(GiftRules::kAllowPlainHttpSetting, "YES");
  // The maker's server, on loopback: the switch file offers the logo
  // packages; the clock, the house ads and the gift list are there, empty
  // where they may be, so nothing the game asks for is missing.
  server.on(NetworkHelper::kServerTimePath, LoopbackServer::Reply(200, "1767225600"));
  server.on(RemoteAdFactory::kAdListingPath, LoopbackServer::Reply(200, "// no house ads\n"));
  server.on(GiftRules::kGiftListPath, LoopbackServer::Reply(200, "// no gifts\n"));
  // The path contains the app's version, so it is built from the same format and version text
  // instead of being written out; the server matches paths exactly and would answer 404 to any
  // other.
  server.on(platform::format(RemoteConfigFactory::kConfigPathFormat, platform::BundleInfo::shortVersion().c_str()),
            LoopbackServer::Reply(200, std::string(RemoteSwitches::kKeyAllowLogoImport) + "|YES\n"));
  // The list names each package's file scrambled, as the maker's server
  // keeps them; the package itself is made when the club is known.
  const std::string listed = server.url(std::string("/packs/X") + Helper::reverseString(kPackageName) + "X");
  server.on(LogoPackageList::kListPath,
            LoopbackServer::Reply(200, "// Logo packs\n" + listed + ";Club Badges;Kit Maker;1 KB;\n"));
  // The shell's store: the bundle's packs, each paid for once the player
  // says yes to the game's own question, which names the pack and its price.
  auto store = platform::LocalStore::fromBundle(platform::Platform::paths().bundleRoot);
  store->setScript(std::nullopt);
  store->setConfirmer(std::make_shared<ui::PopupPurchaseConfirmer>());
  platform::Platform::setStore(store);
  TeamSelection::installAsLineupBuilder();
  InAppPurchaseManager::closeFactory();
  InAppGameIAPHelper::resetForTesting();
  PurchaseCredit::install();
}

PlayThrough::~PlayThrough() {
  // Every line of the run, for reading when the console faults need it.
  if (const QByteArray file = qgetenv("KELVRAY_PLAYTHROUGH_CONSOLE"); !file.isEmpty()) {
    std::ofstream out(file.toStdString());
    for (const std::string& line : console.lines()) out << line << "\n";
  }
  // The window goes while the delegate and the fakes still exist, and settle() comes between the
  // two so that work left over from closing the screens can still run. The `platform` member
  // outlives this whole body, so the clean-up below still finds the fakes installed.
  window.reset();
  settle();
  delegate.reset();
  // The trusted clock ticks on this test's frames: it forgets them.
  ServerDateSession::sharedInstance().stopDisplayLink();
  GameFactory::closeFactory();
  RTMatchScenarioFactory::closeFactory();
  RemoteConfigFactory::closeFactory();
  InAppPurchaseManager::closeFactory();
  InAppGameIAPHelper::resetForTesting();
  // The handlers and the language are process-wide and would outlast this object, so they are
  // emptied or set back for whichever test runs next.
  IAPHelper::setCreditHandler({});
  Team::setLineupBuilder({});
  LanguageHelper::setLanguage(GameLanguage::English);
}

// Runs the whole career from one seed. A fatal failure in any step ends the run, because the later
// steps would only press buttons on the wrong screen; the totals are therefore checked only after
// a run that got through.
void PlayThrough::playCareer(Founding founding, std::uint64_t seed) {
  runName = founding == Founding::NewClub ? "newclub" : "takeover";
  // Seeding comes before the delegate exists, so that draws made during start-up already come from
  // the repeatable source.
  platform.useSeededRandom(seed);
  delegate = std::make_unique<AppDelegate>(AppDelegate::Options{0}, nullptr);
  ASSERT_TRUE(delegate->didFinishLaunching());
  useLanguage(GameLanguage::English);
  // Texts on screen are compared with the string table's keys to catch untranslated ones. With an
  // empty table that comparison would find nothing and pass.
  ASSERT_GT(keys.keyCount(), 100u) << "no string table to tell keys by";
  // A failed ASSERT returns only from the function it stands in. The wrapper passes that failure
  // on, so that playCareer stops as well.
  ASSERT_NO_FATAL_FAILURE(boot());
  ASSERT_NO_FATAL_FAILURE(foundClub(founding));
  careerStarted = true;
  carried = seasons::carriedIntoSeason(career().userFinance());
  ASSERT_NO_FATAL_FAILURE(expectCareerWhole("the new career", nullptr));
  // `season` is a member and not a local because expectEveryScreenSeen reads it to decide which
  // screens are due.
  for (season = 1; season <= 3; ++season) {
    SCOPED_TRACE("season " + std::to_string(season));
    ASSERT_NO_FATAL_FAILURE(playSeason(season));
    ASSERT_NO_FATAL_FAILURE(endSeason());
    ASSERT_NO_FATAL_FAILURE(quitAndContinue());
    // Judged after the quit and reload, so that the main menu and the about screen visited there
    // count for this season. The set and the bonus flag are then cleared, which makes the next
    // season show its screens anew.
    expectEveryScreenSeen();
    screensSeen.clear();
    bonusOffered = false;
  }
  EXPECT_EQ(nextLanguage, languages.size()) << "not every language was shown";
  checkShown("the end of the run");
  // Every popup of the view factory came up at some point of the run.
  for (const GameViewFactory::Scene& scene : GameViewFactory::scenes()) {
    // Scenes that are not popups are left to expectEveryScreenSeen, and those the factory does not
    // build can't have come up.
    if (!scene.popup || !GameViewFactory::isBuilt(scene.identifier)) continue;
    // The horizontal dialog is a layout of the image dialog.
    const std::string identifier = std::string(scene.identifier) == "HorizontalDialogImagePopupViewController"
                                       ? "DialogImagePopupViewController"
                                       : scene.identifier;
    // Popups are recorded under their full class name, hence the namespace in front; screens are
    // recorded under the bare scene identifier.
    EXPECT_TRUE(popupsSeen.count("kelvray::ui::" + identifier)) << identifier << " was never shown";
  }
  // What each tour does once, it did every time; what depends on the
  // career (a bid, a player the club can have) it did at least once.
  EXPECT_EQ(packsBought, tours);
  EXPECT_EQ(upgradesBought, tours);
  EXPECT_EQ(logoInstalls, tours);
  EXPECT_GT(purchases, 0) << "the market never sold the club a player";
  EXPECT_GT(sales + listings, 0) << "no player was listed or sold";
  // Faults gathered on the way are printed here with the step where each was first met; this line
  // itself fails nothing.
  for (const auto& [what, step] : faults) std::cout << "[ fault    ] " << what << "  (first at: " << step << ")\n";
  std::cout << "[ run      ] weeks " << weeksPlayed << ", matches " << matchesWatched << ", tours " << tours
            << ", bought " << purchases << ", sold " << sales << ", listed " << listings << ", claims " << claims
            << ", bonus games " << bonusGames << ", upgrade levels " << upgradesBought << ", packs " << packsBought
            << ", logo installs " << logoInstalls << ", console lines " << console.lines().size() << "\n";
}

// Uses EXPECT throughout, so one run names every screen that was missed instead of stopping at the
// first.
void PlayThrough::expectEveryScreenSeen() {
  for (const GameViewFactory::Scene& scene : GameViewFactory::scenes()) {
    const std::string identifier = scene.identifier;
    if (scene.popup || !GameViewFactory::isBuilt(identifier)) continue;
    // Club creation comes once, at the start; the cash bonus when the hub
    // offers it.
    if (season > 1 && (identifier == "CreateClubViewController" || identifier == "CountrySelectViewController" ||
                       identifier == "ClubSelectViewController"))
      continue;
    if (identifier == "RewardViewController" && !bonusOffered) continue;
    EXPECT_TRUE(screensSeen.count(identifier)) << identifier << " was not shown in season " << season;
  }
}

// ---- The run's steps ----

void PlayThrough::boot() {
  window = std::make_unique<GameWindow>();
  window->resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
  window->screenStack()->pushController(new LoadViewController, false);
  window->show();
  settle();
  checkShown("boot");
  // Nothing is pressed here: the load screen moves on to the menu by itself after its delay, and
  // the wait covers that delay and the fade.
  runFor(LoadViewController::kMenuDelay + kAfterFade);
  // Until its panels are in, the menu takes no presses.
  runFor(MainMenuViewController::kPanelsReady);
  ASSERT_NE(opened<MainMenuViewController>("main menu after the boot"), nullptr);
}

void PlayThrough::foundClub(Founding founding) {
  pressAndStay(top(), "btnNewGame");
  checkShown("the new career's progress");
  // Both conditions are needed, since the progress popup may still be up when club creation is
  // already the top screen.
  ASSERT_TRUE(runUntil([this] { return qobject_cast<CreateClubViewController*>(top()) && !popup(); }, 0.1, 30))
      << "no club creation after New Career; on top: " << topName();
  auto* create = opened<CreateClubViewController>("club creation");
  ASSERT_NE(create, nullptr);
  // Clicks a row and waits out the delay after which a picker goes back, plus the fade, so the
  // caller finds the form on top again. The logo grid on the form itself is tapped the same way.
  const auto tap = [this](IconGrid* grid, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->tapPoint(row));
    runFor(PickerViewController::kBackDelaySeconds + kAfterFade);
    closePopups();
  };

  // The ASSERTs in here leave only the lambda, which is why its callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  const auto chooseEngland = [&] {
    press(create, "btnNationality");
    auto* countries = opened<CountrySelectViewController>("nationality picker");
    ASSERT_NE(countries, nullptr);
    const auto& codes = countries->sortedCountryCodes();
    const auto england = std::find(codes.begin(), codes.end(), "ENG");
    ASSERT_NE(england, codes.end());
    // The grid shows the countries in the order of the sorted codes, so a code's index is its row:
    // the code at index 5 is tapped at row 5.
    tap(countries->grid(), static_cast<int>(england - codes.begin()));
    ASSERT_EQ(top(), create);
  };
  // Both pickers are seen whichever way the club is found: a new club
  // looks at the clubs and goes back; a take-over starts as a new club.
  if (founding == Founding::TakeOver) {
    press(create, "btnNewTeam");
    ASSERT_NO_FATAL_FAILURE(chooseEngland());
    press(create, "btnExistingTeam");
    auto* clubs = opened<ClubSelectViewController>("club picker");
    ASSERT_NE(clubs, nullptr);
    tap(clubs->grid(), 40);
    ASSERT_EQ(top(), create);
    EXPECT_EQ(create->form().mode(), ClubCreationForm::Mode::TakeOver);
  } else {
    press(create, "btnExistingTeam");
    auto* clubs = opened<ClubSelectViewController>("club picker");
    ASSERT_NE(clubs, nullptr);
    press(clubs, "btnBack");
    ASSERT_EQ(top(), create);
    // The button leaves the same form on top, so the press is also given a reading of the form's
    // mode, which is where its effect shows.
    press(create, "btnNewTeam", [create] { return std::to_string(static_cast<int>(create->form().mode())); });
    EXPECT_EQ(create->form().mode(), ClubCreationForm::Mode::NewClub);
    type(find<NameField>(create, "txtTeamName"), QStringLiteral("Harbour Town"));
    ASSERT_NO_FATAL_FAILURE(chooseEngland());
    type(find<NameField>(create, "txtStadiumName"), QStringLiteral("Quay Road"));
    tap(find<IconGrid>(create, "collTeamLogos"), 97);
  }
  // An empty optional means the form has no objection left, so Next can be pressed.
  EXPECT_EQ(create->form().okToContinue(), std::nullopt);
  checkShown("club creation filled in");
  press(create, "btnNext");
  runFor(0.3);
  closePopups();
  ASSERT_NE(opened<GameMenuViewController>("the hub of the new career"), nullptr);
  const Team* club = career().userPlayer().getTeam();
  ASSERT_NE(club, nullptr);
  if (founding == Founding::NewClub) {
    EXPECT_EQ(club->name(), "Harbour Town");
  }
}

// Each pass tours the screens if the week is due for it, plays the cash bonus if one is offered,
// and then plays the week, which is what moves the calendar on.
void PlayThrough::playSeason(int seasonNo) {
  const std::vector<int> tourAt = tourWeeks(seasonNo);
  // Remembers the last week toured. The week check after a match in playWeek is not fatal, so a
  // week that failed to advance could come round again and would otherwise be toured twice. -1
  // matches no week, while 0 is a tour week.
  int touredWeek = -1;
  // The guard counts passes, not weeks, so a calendar that stands still fails at 80 passes instead
  // of looping for ever.
  for (int guard = 0; !WeekRunner::isSeasonOver(); ++guard) {
    ASSERT_LT(guard, 80) << "the season never ends";
    const int week = career().userSeason().weekOfYearNo();
    SCOPED_TRACE("week " + std::to_string(week));
    if (week != touredWeek && std::find(tourAt.begin(), tourAt.end(), week) != tourAt.end()) {
      touredWeek = week;
      ASSERT_NO_FATAL_FAILURE(tourScreens());
    }
    if (career().userPlayer().isCashBonusAvailable()) {
      ASSERT_NO_FATAL_FAILURE(playCashBonus());
    }
    ASSERT_NO_FATAL_FAILURE(playWeek());
  }
}

// The press on Next Match ends in one of two ways. Either the hub stays on top and the week is
// already closed, or a live match opens and the week closes after its summary. In both cases the
// week must go up by exactly one, say from 7 to 8, and the money booked must agree with what was
// shown.
void PlayThrough::playWeek() {
  GameMenuViewController* hubScreen = hub();
  ASSERT_NE(hubScreen, nullptr) << "on top: " << topName();
  const int week = career().userSeason().weekOfYearNo();
  // Taken before the press, so that the difference afterwards holds everything the week booked,
  // whichever way it ends.
  const UserFinance::Ledger before = career().userFinance().moneyAllTime();
  pressAndStay(hubScreen, "btnNextMatch");
  if (popup() && top() == hubScreen) {
    // The review prompt holds the week back: "not now", and press again.
    closePopups();
    pressAndStay(hubScreen, "btnNextMatch");
  }
  if (top() == hubScreen) {
    // A week without a match of the club's closes at the press, and earns
    // no match-day money.
    ASSERT_EQ(career().userSeason().weekOfYearNo(), week + 1) << "the press did nothing; on top: " << topName();
    ++weeksPlayed;
    checkShown("the hub after a week without a match");
    expectBooked({}, bookedSince(before), matchDayKinds(), "a week without a match");
    return;
  }
  ASSERT_NO_FATAL_FAILURE(playLiveMatch());

  auto* summary = opened<MatchSummaryViewController>("match summary");
  ASSERT_NE(summary, nullptr) << "on top: " << topName();
  closePopups();
  // The summary enables its Next button once its figures have finished counting up; reading the
  // money lines earlier could catch numbers on their way.
  ASSERT_TRUE(runUntil([&] { return summary->isNextEnabled(); }, 0.25, 30));
  checkShown("match summary, counted");
  expectResultsShown(*summary, "the match summary's results");
  // Read now because pressing Next leaves the summary. The comparison with the ledger has to wait
  // until after the press, when the week is closed.
  const auto shown = readMoneyLines(*summary, "match summary");
  press(summary, "btnNext");
  ASSERT_EQ(top(), hubScreen) << "on top: " << topName();
  EXPECT_EQ(career().userSeason().weekOfYearNo(), week + 1);
  expectBooked(shown, bookedSince(before), matchDayKinds(), "the match summary");
  ++weeksPlayed;
  checkShown("the hub after the match");
  expectNoPopupLeft("the week");
}

void PlayThrough::playLiveMatch() {
  // The match screen can be deleted while the waits below run the event loop. QPointer turns null
  // when that happens, where a plain pointer would dangle.
  QPointer<MatchViewController> live = qobject_cast<MatchViewController*>(top());
  ASSERT_FALSE(live.isNull()) << "no live match after Next Match; on top: " << topName();
  ASSERT_NE(live->playback(), nullptr);
  checkShown("live match");
  MatchPlayback& playback = *live->playback();
  // Kicked off at the top speed, restarted after half-time, on to the
  // ratings.
  if (playback.matchState() == MatchPlayback::kFirstHalf) pressAndStay(live, "btnStartEndMatch");
  // The speed is kept from match to match: set once, pressed once.
  constexpr std::uint32_t kTopSpeed = 4;
  if (career().userSettings().matchSpeed() != kTopSpeed) pressAndStay(live, "btnMatchSpeed25x");
  EXPECT_EQ(career().userSettings().matchSpeed(), kTopSpeed) << "25x did not set the speed";
  // The state is kFirstHalf both before the kick-off and during play, so half-time shows as the
  // state leaving that value.
  ASSERT_TRUE(runUntil([&] { return playback.matchState() != MatchPlayback::kFirstHalf; }))
      << "first half never ended";
  checkShown("live match, half-time");
  if (playback.matchState() == MatchPlayback::kSecondHalf) pressAndStay(live, "btnStartEndMatch");
  ASSERT_TRUE(runUntil([&] { return playback.matchState() == MatchPlayback::kFinished; })) << "never full time";
  // The wait ends when the screen is gone, when another screen covers it, or when the ratings have
  // reached their full width and input is free again. Only in the last case is there still a
  // button to press, which is what the test after it sorts out.
  ASSERT_TRUE(runUntil([&] {
    return live.isNull() || top() != live ||
           (live->sheets()->ratingsWidth() == TeamSheets::kRatingsWidth && !InputBlocker::isBlocked(live));
  }));
  if (!live.isNull() && top() == live) {
    checkShown("live match, full time");
    pressAndStay(live, "btnStartEndMatch");
  }
  ++matchesWatched;
}

// Expects the hub on top with the season already over, when the Next Match button turns the season
// instead of playing a week.
void PlayThrough::endSeason() {
  GameMenuViewController* hubScreen = hub();
  ASSERT_NE(hubScreen, nullptr) << "on top: " << topName();
  EXPECT_EQ(find<QLabel>(hubScreen, "lblNewGame")->text().toStdString(), LanguageHelper::get("GameMenu_NextSeason"));
  expectCareerWhole("the season's end", nullptr);
  {
    const GameData& world = career().gameData();
    seasons::expectSeasonComplete(world);
  }
  // Worked out before the press, because turning the season changes the very tables this forecast
  // is drawn from.
  const std::map<int, std::string> expected = seasons::expectedLeaguesAfterTurn(career().gameData());
  const int seasonsPlayed = career().userSeason().seasonsPlayed();
  const UserFinance::Ledger before = career().userFinance().moneyAllTime();

  pressAndStay(hubScreen, "btnNextMatch");
  if (popup() && top() == hubScreen) {
    closePopups();
    pressAndStay(hubScreen, "btnNextMatch");
  }
  auto* summary = opened<SeasonSummaryViewController>("season summary");
  ASSERT_NE(summary, nullptr) << "on top: " << topName();
  closePopups();
  ASSERT_TRUE(runUntil([&] { return summary->isNextEnabled(); }, 0.25, 30));
  checkShown("season summary, counted");
  // As with a match week, the lines are read while the summary is on top and compared with the
  // ledger after Next.
  const auto shown = readMoneyLines(*summary, "season summary");
  press(summary, "btnNext");
  expectBooked(shown, bookedSince(before), seasonEndKinds(), "the season summary");
  ASSERT_EQ(top(), hubScreen) << "on top: " << topName();
  EXPECT_EQ(career().userSeason().seasonsPlayed(), seasonsPlayed + 1);
  EXPECT_EQ(career().userSeason().weekOfYearNo(), 0);
  checkShown("the hub of the new season");
  expectNoPopupLeft("the season's end");
  // Refreshed before the check below, so that the new season's finances are measured from its own
  // start and not from the old season's.
  carried = seasons::carriedIntoSeason(career().userFinance());
  // The second argument is the forecast of the leagues. The checks made before any season has
  // turned, or before the turn itself, pass null as they have none to compare with.
  expectCareerWhole("the new season", &expected);
  // Kept for quitAndContinue, which holds the reloaded career against the same forecast.
  lastTurn = expected;
}

// Leaves the career for the main menu, looks at the about screen, turns down a new career and
// loads the saved one. The career that comes back must still pass the checks the new season passed
// before quitting.
void PlayThrough::quitAndContinue() {
  GameMenuViewController* hubScreen = hub();
  ASSERT_NE(hubScreen, nullptr) << "on top: " << topName();
  pressAndStay(hubScreen, "btnMainMenu");
  ASSERT_NE(qobject_cast<DialogImagePopupViewController*>(popup()), nullptr) << "no question before quitting";
  checkShown("the quit question");
  answer("btnYes");
  runFor(kAfterFade + MainMenuViewController::kPanelsReady);
  auto* menu = opened<MainMenuViewController>("main menu after quitting");
  ASSERT_NE(menu, nullptr);
  // Continue needs a stored career, so this tells a missing save apart from a loading that goes
  // wrong later.
  ASSERT_TRUE(GameFactory::isLoadAvailable());

  press(menu, "btnAbout");
  auto* about = opened<AboutViewController>("about");
  ASSERT_NE(about, nullptr);
  press(about, "btnBack");
  runFor(MainMenuViewController::kPanelsReady);
  ASSERT_EQ(top(), menu) << "on top: " << topName();
  checkShown("main menu after about");

  // A new career would end this one: the player thinks better of it.
  pressAndStay(menu, "btnNewGame");
  ASSERT_NE(qobject_cast<DialogPopupViewController*>(popup()), nullptr) << "New Career did not ask first";
  checkShown("the new career's warning");
  // "No" has to lead back to the same menu with the career intact; the Continue that follows would
  // otherwise have nothing to load.
  answer("btnNo");
  ASSERT_EQ(top(), menu) << "on top: " << topName();

  pressAndStay(menu, "btnContinueGame");
  checkShown("the loading progress");
  ASSERT_TRUE(runUntil([this] { return qobject_cast<GameMenuViewController*>(top()) && !popup(); }, 0.1, 30))
      << "no hub after Continue; on top: " << topName();
  closePopups();
  ASSERT_NE(opened<GameMenuViewController>("the hub after Continue"), nullptr);
  expectCareerWhole("the loaded career", &lastTurn);
}

// The saved option, the text lookup and the key checker change together. If the checker kept the
// old table, it would judge the new language's screens by the wrong texts.
void PlayThrough::useLanguage(GameLanguage language) {
  GameOptions::setLangauge(language);
  LanguageHelper::setLanguage(language);
  keys.useLanguage(language);
}

}  // namespace kelvray::testing
