#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "hub/HubCareer.h"
#include "match/MatchEvent.h"
#include "match/MatchPlayback.h"
#include "match/MatchReport.h"
#include "match/RTMatchScenarioFactory.h"
#include "match/TeamSelection.h"
#include "model/career/FinanceType.h"
#include "model/career/UpgradeType.h"
#include "model/world/AbstractLeague.h"
#include "model/world/Team.h"
#include "platform/Platform.h"
#include "support/ConsoleLog.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/InputBlocker.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/screens/hub/GameMenuViewController.h"
#include "rules/hub/HubModel.h"
#include "rules/hub/WeekRunner.h"
#include "ui/screens/match/MatchViewController.h"
#include "ui/screens/match/TeamSheets.h"
#include "rules/summaries/MatchDayBooking.h"
#include "ui/screens/summaries/MatchSummaryViewController.h"
#include "rules/summaries/RevealSchedule.h"
#include "ui/screens/summaries/SeasonSummaryViewController.h"

namespace kelvray::ui {
namespace {

using testing::HubCareer;

constexpr double kAfterFade = ScreenStack::kFadeSeconds + 0.05;

std::string qs(const QString& text) { return text.toStdString(); }

// The match-day money of all time: what a match summary books, and nothing
// the calendar books by itself.
std::int64_t matchDayMoney() {
  std::int64_t sum = 0;
  for (FinanceType type : {finance_type::kBonuses, finance_type::kHomeGate, finance_type::kAwayGate,
                           finance_type::kExecutiveBoxes, finance_type::kClubShop, finance_type::kClubBar})
    if (const MoneyEntry* entry = HubCareer::career().userFinance().getEntry(type, false)) sum += entry->amount();
  return sum;
}

int goals(const MatchReport::Events& events) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [](const MatchEvent& event) { return event.type() <= MatchEvent::kGoalFreeKick; }));
}

// The last week of the season in which the user's club has a match.
int lastUserWeek() {
  const Team& club = HubCareer::club();
  int last = -1;
  for (const FixturePtr& fixture : club.league()->getAllFixtures())
    if (fixture->getHomeTeamUUID() == club.uuid() || fixture->getAwayTeamUUID() == club.uuid())
      last = std::max(last, fixture->getWeekNo());
  return last;
}

// The week loop as the player plays it: the hub in the game's window over a
// stand-in for the main menu, every press a click on a named control, every
// wait on the virtual clock. A new career from the bundle for each test.
class WeekLoopTest : public testing::UiTest {
 protected:
  WeekLoopTest() {
    TeamSelection::installAsLineupBuilder();
    GameFactory::setPhaseObserver([this](std::string_view component, std::string_view phase) {
      if (component == "UserSeason" && phase == "weeklyProcessing") ++weeksProcessed;
    });
  }
  ~WeekLoopTest() override {
    window.reset();
    settle();
    GameFactory::setPhaseObserver({});
    RTMatchScenarioFactory::closeFactory();
  }

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(career.build(platform)); }

  GameMenuViewController* openHub() {
    window = std::make_unique<GameWindow>();
    window->resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    base = new TQViewController;
    window->screenStack()->pushController(base, false);
    window->show();
    base->vcShow(GameViewFactory::gameMenuView(), false);
    settle();
    hub = qobject_cast<GameMenuViewController*>(top());
    return hub;
  }

  TQViewController* top() const { return window->screenStack()->top(); }
  // Every screen in the program, on a stack or not.
  static int screensAlive() {
    const QWidgetList all = QApplication::allWidgets();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](QWidget* w) {
      return qobject_cast<TQViewController*>(w) != nullptr;
    }));
  }
  GenericPopupViewController* popup() const { return window->popupHost()->current(); }
  static std::string label(const QWidget* root, const char* name) { return qs(find<QLabel>(root, name)->text()); }

  // Closes what pops up over a screen as a player would: help panels, and
  // the review prompt with "not now".
  void closePopups() {
    for (int guard = 0; guard < 5 && popup(); ++guard) {
      if (qobject_cast<HelpPopupViewController*>(popup())) {
        click(popup(), "btnDismiss");
      } else if (auto* dialog = qobject_cast<DialogImagePopupViewController*>(popup());
                 dialog && dialog->image() == HubModel::kReviewImage) {
        click(popup(), "btnNo");
      } else {
        ADD_FAILURE() << "an unexpected popup: " << popup()->metaObject()->className();
        return;
      }
      runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
    }
  }

  // Runs the clock in small steps, calling `each` after every step, until
  // `done`; false at the limit.
  bool runUntil(const std::function<bool()>& done, const std::function<void()>& each = {}, double limit = 120) {
    for (double t = 0; t < limit && !done(); t += 0.01) {
      runFor(0.01);
      if (each) each();
    }
    return done();
  }

  // The next-match press, twice in a row as an impatient player does, with
  // the review prompt answered "not now" and the press made again.
  void pressNextMatch() {
    click(hub, "btnNextMatch");
    click(hub, "btnNextMatch");
    settle();
    if (popup()) {
      ASSERT_NO_FATAL_FAILURE(closePopups());
      click(hub, "btnNextMatch");
      settle();
    }
    runFor(kAfterFade);
  }

  struct PlayedWeek {
    int week = -1;
    FixturePtr fixture;
    int homeGoals = -1;
    int awayGoals = -1;
    std::int32_t summaryTotal = 0;
  };

  // One week from the hub and back: the next-match press, the live match
  // kicked off at 25x through both halves to the ratings (or, `automated`,
  // left to the automation upgrades), the summary's money to its Next.
  // Checks the week came back whole; `shots` names the screenshots to take
  // on the way, none when empty.
  void playWeek(PlayedWeek& played, const std::string& shots = {}, bool automated = false) {
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(top(), hub);
    GameFactory& game = HubCareer::career();
    played.week = game.userSeason().weekOfYearNo();
    played.fixture = FixtureEntry::getFixture(hub->weeklyFixtures(), &HubCareer::club());
    ASSERT_NE(played.fixture, nullptr) << "no match for the club in week " << played.week;
    ASSERT_FALSE(played.fixture->isPlayed());
    EXPECT_EQ(label(hub, "lblGameCounter"),
              std::to_string(played.week + 1) + "/" + std::to_string(game.gameData().getLastWeekNo() + 1));
    const int processed = weeksProcessed;
    const std::int64_t moneyBefore = matchDayMoney();
    if (!shots.empty()) shoot(window.get(), shots + "_hub");

    // The week is decided at the press; the live screen shows the hub's match.
    ASSERT_NO_FATAL_FAILURE(pressNextMatch());
    QPointer<MatchViewController> live = qobject_cast<MatchViewController*>(top());
    ASSERT_NE(live, nullptr) << "top: " << qs(top()->screenName());
    ASSERT_NE(live->playback(), nullptr);
    ASSERT_EQ(live->playback()->report()->fixture(), played.fixture);
    ASSERT_TRUE(played.fixture->isPlayed());
    EXPECT_FALSE(GameOptions::isSaveOnBackground()) << "a half-played week must not be saved";
    MatchPlayback& playback = *live->playback();
    const std::weak_ptr<MatchReport> report = playback.report();
    // The decided score, from the match's own goals, whatever the screen
    // did to the fixture on its way in.
    played.homeGoals = goals(playback.report()->homeEvents());
    played.awayGoals = goals(playback.report()->awayEvents());

    // Whatever the screen shows, the fixture keeps its decided score, and
    // the live score only counts up to it.
    bool fixtureKept = true, scoreWithin = true;
    int shownHome = 0, shownAway = 0;
    const auto watch = [&] {
      fixtureKept &= played.fixture->getHomeGoals() == played.homeGoals &&
                     played.fixture->getAwayGoals() == played.awayGoals;
      const int home = std::stoi(label(live, "lblHomeScore")), away = std::stoi(label(live, "lblAwayScore"));
      scoreWithin &= home >= shownHome && away >= shownAway && home <= played.homeGoals && away <= played.awayGoals;
      shownHome = home;
      shownAway = away;
    };

    watch();
    if (automated) {
      // The upgrades kick off, restart after half-time and move on alone.
      ASSERT_TRUE(runUntil([&] { return top() != live; }, [&] { if (live && top() == live) watch(); }));
      ASSERT_FALSE(live.isNull());
    } else {
      EXPECT_EQ(window->screenStack()->screens(), (std::vector<TQViewController*>{base, hub, live}));
      click(live, "btnStartEndMatch");
      settle();
      click(live, "btnMatchSpeed25x");
      if (!shots.empty()) {
        ASSERT_TRUE(runUntil([&] { return playback.currentMin() >= 30; }, watch));
        shoot(window.get(), shots + "_live");
      }
      ASSERT_TRUE(runUntil([&] { return playback.matchState() == MatchPlayback::kSecondHalf; }, watch));
      EXPECT_TRUE(find(live, "viewStartEndPanel")->isVisible()) << "half-time shows the start panel again";
      click(live, "btnStartEndMatch");
      ASSERT_TRUE(runUntil([&] { return playback.matchState() == MatchPlayback::kFinished; }, watch));
      ASSERT_TRUE(runUntil(
          [&] { return live->sheets()->ratingsWidth() == TeamSheets::kRatingsWidth && !InputBlocker::isBlocked(live); },
          watch));
    }
    EXPECT_TRUE(fixtureKept) << "the fixture's score changed during the match";
    EXPECT_TRUE(scoreWithin) << "the live score went down or past the result";
    EXPECT_EQ(label(live, "lblHomeScore"), std::to_string(played.homeGoals));
    EXPECT_EQ(label(live, "lblAwayScore"), std::to_string(played.awayGoals));
    EXPECT_EQ(weeksProcessed, processed) << "the week moved on before the summary";

    if (!automated) {
      click(live, "btnStartEndMatch");
      click(live, "btnStartEndMatch");
    }
    runFor(kAfterFade);
    QPointer<MatchSummaryViewController> summary = qobject_cast<MatchSummaryViewController*>(top());
    ASSERT_NE(summary, nullptr) << "top: " << qs(top()->screenName());
    EXPECT_EQ(window->screenStack()->screens(), (std::vector<TQViewController*>{base, hub, live, summary}));
    ASSERT_NO_FATAL_FAILURE(closePopups());
    // Next the moment it opens, the amounts still counting up, unless the
    // screenshot wants them counted.
    ASSERT_TRUE(runUntil([&] { return summary->isNextEnabled(); }));
    ASSERT_FALSE(summary->moneyEntries().empty());
    played.summaryTotal = summary->moneyEntries().back().amount;
    EXPECT_EQ(played.summaryTotal, summary->income().total());
    if (!shots.empty()) {
      runFor(1);
      shoot(window.get(), shots + "_summary");
    }

    click(summary, "btnNext");
    click(summary, "btnNext");
    runFor(kAfterFade);
    ASSERT_EQ(top(), hub) << "top: " << qs(top()->screenName());
    EXPECT_EQ(game.userSeason().weekOfYearNo(), played.week + 1);
    EXPECT_EQ(weeksProcessed, processed + 1);
    EXPECT_EQ(matchDayMoney() - moneyBefore, played.summaryTotal);
    EXPECT_TRUE(GameOptions::isSaveOnBackground());
    // The live screen and the summary are gone for good, not just covered.
    EXPECT_TRUE(live.isNull());
    EXPECT_TRUE(summary.isNull());
    EXPECT_EQ(window->screenStack()->screens(), (std::vector<TQViewController*>{base, hub}));
    EXPECT_EQ(screensAlive(), 2) << "a screen was made and never shown or never deleted";
    EXPECT_FALSE(window->screenStack()->isFading());
    EXPECT_FALSE(InputBlocker::isBlocked(hub));
    // Nothing of the match is kept alive behind the screens, and nothing of
    // theirs is left to tick.
    EXPECT_TRUE(report.expired()) << "the week's reports outlived its screens";
    EXPECT_EQ(platform.dispatcher->pendingTimers(), 0u);
  }

  int weeksProcessed = 0;
  HubCareer career;
  std::unique_ptr<GameWindow> window;
  TQViewController* base = nullptr;
  GameMenuViewController* hub = nullptr;
};

// Three weeks in a row through the hub, the live match and the summary:
// each decides its week once, shows the decided score at full time, books
// the summary's total, moves the calendar one week and leaves only the hub.
TEST_F(WeekLoopTest, WeeksPlayThroughTheScreensOneAtATime) {
  ASSERT_NE(openHub(), nullptr);
  for (int loop = 0; loop < 3; ++loop) {
    PlayedWeek played;
    ASSERT_NO_FATAL_FAILURE(playWeek(played, loop == 0 ? "week_loop" : ""));
    EXPECT_EQ(played.week, loop);
    EXPECT_EQ(weeksProcessed, loop + 1);
    EXPECT_EQ(label(hub, "lblGameCounter"),
              std::to_string(loop + 2) + "/" + std::to_string(HubCareer::career().gameData().getLastWeekNo() + 1));
    EXPECT_TRUE(std::none_of(hub->weeklyFixtures().begin(), hub->weeklyFixtures().end(),
                             [](const FixturePtr& f) { return f->isPlayed(); }));
  }
}

// With the three automation upgrades the live match needs no press at all,
// and the loop comes back to the hub the same.
TEST_F(WeekLoopTest, WithTheAutomationUpgradesTheMatchRunsByItself) {
  GameFactory& game = HubCareer::career();
  for (const UpgradeType type :
       {upgrade_type::kMatchAutoStart, upgrade_type::kMatchAutoStartHalf, upgrade_type::kMatchAutoEnd}) {
    GameUpgrade* upgrade = game.userUpgrades().getUpgrade(type);
    upgrade->setCurrentLevel(upgrade->getMaxLevel());
    ASSERT_TRUE(upgrade->getCurrentValueAsBool());
  }
  game.userSettings().setMatchSpeed(4);
  ASSERT_NE(openHub(), nullptr);
  for (int loop = 0; loop < 2; ++loop) {
    PlayedWeek played;
    ASSERT_NO_FATAL_FAILURE(playWeek(played, "", true));
    EXPECT_EQ(played.week, loop);
  }
}

// The season's last match through the screens, then the hub offers the next
// season; its summary opens Next after two seconds, and Next starts the new
// season, saves it and brings back the hub at its first week, whose match
// (after the review prompt due this season) plays as any other.
TEST_F(WeekLoopTest, TheSeasonEndsThroughItsSummaryIntoTheNextSeason) {
  GameFactory& game = HubCareer::career();
  const int lastMatchWeek = lastUserWeek();
  ASSERT_GT(lastMatchWeek, 0);
  // Every week before the last match played without a window, as the hub
  // and the summary would play it.
  while (game.userSeason().weekOfYearNo() < lastMatchWeek) {
    WeekRunner::Outcome outcome = WeekRunner::startWeek(WeekRunner::getWeeklyFixtures());
    if (outcome.kind == WeekRunner::Outcome::Kind::Match) {
      outcome.userReport->generatePlayerRatings();
      ASSERT_TRUE(MatchDayBooking::bookReport(game, *outcome.userReport));
    } else {
      ASSERT_EQ(outcome.kind, WeekRunner::Outcome::Kind::NoUserMatch);
      WeekRunner::finishWeekWithoutMatch();
    }
  }
  ASSERT_NE(openHub(), nullptr);
  PlayedWeek played;
  ASSERT_NO_FATAL_FAILURE(playWeek(played));
  // Weeks left without a match of the club's close at the press.
  while (!WeekRunner::isSeasonOver()) {
    const int week = game.userSeason().weekOfYearNo(), processed = weeksProcessed;
    ASSERT_NO_FATAL_FAILURE(pressNextMatch());
    ASSERT_EQ(top(), hub);
    ASSERT_EQ(game.userSeason().weekOfYearNo(), week + 1);
    ASSERT_EQ(weeksProcessed, processed + 1);
  }
  EXPECT_EQ(label(hub, "lblNewGame"), LanguageHelper::get("GameMenu_NextSeason"));
  EXPECT_FALSE(find(hub, "lblGameCounter")->isVisibleTo(hub));

  const int seasons = game.userSeason().seasonsPlayed();
  const int processed = weeksProcessed;
  game.userSeason().setReviewSeason(seasons + 1);
  platform.defaults->remove("PERSIST_USER_SEASON_SAVE");
  click(hub, "btnNextMatch");
  settle();
  const double shownAt = platform.dispatcher->now();
  QPointer<SeasonSummaryViewController> summary = qobject_cast<SeasonSummaryViewController*>(top());
  ASSERT_NE(summary, nullptr) << "top: " << qs(top()->screenName());
  ASSERT_NO_FATAL_FAILURE(closePopups());
  runFor(shownAt + RevealSchedule::kSeasonSummaryEnableDelay - 0.05 - platform.dispatcher->now());
  EXPECT_FALSE(summary->isNextEnabled());
  click(summary, "btnNext");
  EXPECT_EQ(game.userSeason().seasonsPlayed(), seasons) << "Next took a press before two seconds";
  runFor(0.1);
  ASSERT_TRUE(summary->isNextEnabled());
  runFor(1);
  shoot(window.get(), "week_loop_season_summary");

  click(summary, "btnNext");
  click(summary, "btnNext");
  runFor(kAfterFade);
  ASSERT_EQ(top(), hub) << "top: " << qs(top()->screenName());
  EXPECT_TRUE(summary.isNull());
  EXPECT_EQ(window->screenStack()->screens(), (std::vector<TQViewController*>{base, hub}));
  EXPECT_EQ(game.userSeason().seasonsPlayed(), seasons + 1);
  EXPECT_EQ(game.userSeason().weekOfYearNo(), 0);
  EXPECT_EQ(weeksProcessed, processed);
  EXPECT_TRUE(GameOptions::isSaveOnBackground());
  EXPECT_EQ(label(hub, "lblNewGame"), LanguageHelper::get("GameMenu_NextMatch"));
  EXPECT_EQ(label(hub, "lblGameCounter"), "1/" + std::to_string(game.gameData().getLastWeekNo() + 1));
  ASSERT_TRUE(platform.defaults->contains("PERSIST_USER_SEASON_SAVE")) << "the new season was not saved";
  shoot(window.get(), "week_loop_new_season_hub");
  PlayedWeek first;
  ASSERT_NO_FATAL_FAILURE(playWeek(first));
  EXPECT_EQ(first.week, 0);
  EXPECT_EQ(first.fixture->getWeekNo(), 0);
  EXPECT_EQ(game.userSeason().reviewSeason(), seasons + 2) << "the review prompt was not answered";

  // What was saved is the new season with its first week booked.
  window.reset();
  settle();
  GameFactory::closeFactory();
  GameFactory::sharedInstance().loadAll();
  GameFactory::sharedInstance().continueGame();
  EXPECT_EQ(HubCareer::career().userSeason().seasonsPlayed(), seasons + 1);
  EXPECT_EQ(HubCareer::career().userSeason().weekOfYearNo(), 1);
  EXPECT_FALSE(WeekRunner::getWeeklyFixtures().empty());
}

// Quitting while the live match plays keeps the last whole week: the
// background save is skipped, the stored career loads with the week
// unplayed, and the week plays again through the screens.
TEST_F(WeekLoopTest, AQuitDuringTheMatchSavesNothingHalfPlayed) {
  AppDelegate delegate(AppDelegate::Options{0}, nullptr);
  delegate.didFinishLaunching();
  LanguageHelper::setLanguage(GameLanguage::English);
  ASSERT_NE(openHub(), nullptr);
  PlayedWeek first;
  ASSERT_NO_FATAL_FAILURE(playWeek(first));
  GameFactory& game = HubCareer::career();
  ASSERT_EQ(game.userSeason().weekOfYearNo(), 1);
  // Booked and back on the hub, the week is on disk already: a kill now
  // loses nothing.
  std::string why;
  const auto onDisk = platform::unarchiveObject<UserSeason>(*platform.defaults->dataForKey("PERSIST_USER_SEASON_SAVE"),
                                                            GameFactory::getSecureClasses(), &why);
  ASSERT_NE(onDisk, nullptr) << why;
  EXPECT_EQ(onDisk->weekOfYearNo(), 1);

  // Minimised on the hub: the whole week is saved.
  {
    testing::ConsoleLog log;
    platform::Platform::lifecycle().enterBackground();
    EXPECT_TRUE(log.contains("Background Saving!"));
  }
  platform::Platform::lifecycle().enterForeground();
  const auto stored = [this] {
    std::vector<std::optional<platform::Bytes>> values;
    for (std::string_view key : GameFactory::kSaveKeys) values.push_back(platform.defaults->dataForKey(std::string(key)));
    return values;
  };
  const auto savedAtHub = stored();
  const std::size_t weekFixtures = hub->weeklyFixtures().size();

  ASSERT_NO_FATAL_FAILURE(pressNextMatch());
  auto* live = qobject_cast<MatchViewController*>(top());
  ASSERT_NE(live, nullptr);
  click(live, "btnStartEndMatch");
  click(live, "btnMatchSpeed25x");
  ASSERT_TRUE(runUntil([&] { return live->playback()->currentMin() >= 20; }));
  ASSERT_TRUE(WeekRunner::getWeeklyFixtures().empty()) << "the week is decided in memory";

  // The player quits: the shell reports the background, then the window goes.
  {
    testing::ConsoleLog log;
    platform::Platform::lifecycle().enterBackground();
    EXPECT_TRUE(log.contains("Background Skipping!"));
  }
  EXPECT_EQ(stored(), savedAtHub);
  window.reset();
  settle();

  // The next start continues the stored career: the week is there to play.
  GameFactory::closeFactory();
  GameFactory::sharedInstance().loadAll();
  GameFactory::sharedInstance().continueGame();
  platform::Platform::lifecycle().enterForeground();
  EXPECT_EQ(HubCareer::career().userSeason().weekOfYearNo(), 1);
  EXPECT_EQ(WeekRunner::getWeeklyFixtures().size(), weekFixtures);
  ASSERT_NE(openHub(), nullptr);
  PlayedWeek again;
  ASSERT_NO_FATAL_FAILURE(playWeek(again));
  EXPECT_EQ(again.week, 1);
}

}  // namespace
}  // namespace kelvray::ui
