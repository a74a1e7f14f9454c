#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <string>

#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "match/MatchPlayback.h"
#include "match/MatchReport.h"
#include "match/MatchSimulator.h"
#include "match/RTMatchScenarioFactory.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/career/UpgradeType.h"
#include "model/world/FixtureEntry.h"
#include "model/world/GameData.h"
#include "model/world/Team.h"
#include "support/BundledWorld.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/InputBlocker.h"
#include "ui/framework/LayoutCheck.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQButton.h"
#include "rules/common/ButtonLook.h"
#include "ui/screens/match/MatchRows.h"
#include "ui/screens/match/MatchViewController.h"
#include "ui/screens/match/TeamSheets.h"

namespace kelvray::ui {
namespace {

// The live match in the game's window, over a stand-in for the weekly hub,
// on a career built from the bundle and a week decided as the hub decides
// it.
class MatchScreenTest : public testing::UiTest {
 protected:
  MatchScreenTest() {
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(hub, false);
    window.show();
  }
  ~MatchScreenTest() override {
    GameOptions::setLangauge(GameLanguage::English);
    LanguageHelper::setLanguage(GameLanguage::English);
    RTMatchScenarioFactory::closeFactory();
    GameFactory::closeFactory();
  }

  // A new club's career and the first week whose user match has goals.
  void buildCareerAndWeek() {
    platform.useSeededRandom(23);
    ASSERT_NO_FATAL_FAILURE(testing::extractBundledWorld(platform));
    GameFactory::closeFactory();
    GameFactory& career = GameFactory::sharedInstance();
    career.newGame();
    NewClubSetup::Inputs inputs{-1, "ENG", {"FF1515", "BadgeRedWhite"}, "Harbour Town", "Quay Road"};
    ASSERT_NE(NewClubSetup(inputs).startGame(), nullptr);
    const Team& club = *career.userPlayer().getTeam();
    for (int week = 0; week < 10 && !report; ++week) {
      reports = MatchSimulator::playFixtures(career.gameData().getFixturesForWeekNo(week, true), true);
      MatchReportPtr mine = MatchReport::findReport(reports, club);
      if (mine && mine->fixture()->getHomeGoals() > 0 && mine->fixture()->getAwayGoals() > 0) report = mine;
    }
    ASSERT_NE(report, nullptr);
    homeGoals = report->fixture()->getHomeGoals();
    awayGoals = report->fixture()->getAwayGoals();
  }

  MatchViewController* open() {
    hub->vcShow(GameViewFactory::matchView(report, reports), false);
    settle();
    return qobject_cast<MatchViewController*>(window.screenStack()->top());
  }

  // Runs the virtual clock in small steps until `done`; false at the limit.
  bool runUntil(const std::function<bool()>& done, double limit = 120) {
    for (double t = 0; t < limit && !done(); t += 0.01) runFor(0.01);
    return done();
  }

  static QString labelText(const QWidget* root, const char* name) {
    const auto* label = find<QLabel>(root, name);
    return label ? label->text() : QString();
  }
  static bool isCommentary(const QString& text) {
    return !text.isEmpty() && !text.endsWith(QStringLiteral(" mins")) && text != QStringLiteral("Ready for kick-off");
  }

  GameWindow window;
  TQViewController* hub = new TQViewController;
  MatchReportPtr report;
  MatchReportList reports;
  int homeGoals = 0;
  int awayGoals = 0;
};

// Kick-off, the speed panel, the whole match at 25x with the goals counted
// up on screen while the fixture keeps its result, half-time, the ratings
// column opening with the screen closed to presses, and Next.
TEST_F(MatchScreenTest, AMatchPlaysFromKickOffToTheRatingsAndMovesOn) {
  ASSERT_NO_FATAL_FAILURE(buildCareerAndWeek());
  MatchViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  MatchPlayback& playback = *screen->playback();

  EXPECT_EQ(labelText(screen, "lblEventDesc"), QStringLiteral("Ready for kick-off"));
  EXPECT_EQ(labelText(screen, "lblHomeScore"), QStringLiteral("0"));
  EXPECT_EQ(labelText(screen, "lblAwayScore"), QStringLiteral("0"));
  EXPECT_EQ(labelText(screen, "lblHeaderDate"),
            QString::fromStdString(LanguageHelper::get("Misc_Game") + " " +
                                   std::to_string(report->fixture()->getWeekNo() + 1)));
  EXPECT_TRUE(labelText(screen, "lblHeaderStadium").contains(QStringLiteral("Att:")));
  EXPECT_EQ(labelText(screen, "lblHomeTeam"), QString::fromStdString(playback.homeTeam()->name()));
  EXPECT_EQ(find<TQButton>(screen, "btnStartEndMatch")->text(), QStringLiteral("Kick Off"));
  EXPECT_TRUE(find(screen, "viewStartEndPanel")->isVisible());
  EXPECT_FALSE(find(screen, "viewGameSpeed")->isVisible());
  EXPECT_EQ(screen->sheets()->rows(PitchRowView::Side::Left).size(), 17u);
  EXPECT_EQ(screen->sheets()->rows(PitchRowView::Side::Right).size(), 17u);
  EXPECT_EQ(screen->sheets()->ratingsWidth(), 0);
  // Nothing moves before the kick-off is pressed.
  runFor(5);
  EXPECT_EQ(playback.currentMin(), 0);

  click(screen, "btnStartEndMatch");
  settle();
  EXPECT_TRUE(find(screen, "viewGameSpeed")->isVisible());
  EXPECT_FALSE(find(screen, "viewStartEndPanel")->isVisible());
  click(screen, "btnMatchSpeed25x");
  EXPECT_EQ(GameFactory::sharedInstance().userSettings().matchSpeed(), 4u);
  EXPECT_EQ(find<TQButton>(screen, "btnMatchSpeed25x")->pressState(), ButtonLook::Highlighted);
  EXPECT_EQ(find<TQButton>(screen, "btnMatchSpeed1x")->pressState(), ButtonLook::Deselected);

  ASSERT_TRUE(runUntil([&] { return playback.matchState() == MatchPlayback::kSecondHalf; }));
  EXPECT_EQ(find<TQButton>(screen, "btnStartEndMatch")->text(), QStringLiteral("Kick Off"));
  EXPECT_TRUE(find(screen, "viewStartEndPanel")->isVisible());
  EXPECT_EQ(labelText(screen, "lblEventDesc"), QStringLiteral("Half time"));
  runFor(5);
  EXPECT_EQ(playback.currentMin(), 44);
  EXPECT_EQ(report->fixture()->getHomeGoals(), homeGoals);

  click(screen, "btnStartEndMatch");
  ASSERT_TRUE(runUntil([&] { return playback.matchState() == MatchPlayback::kFinished; }));
  EXPECT_TRUE(InputBlocker::isBlocked(screen));
  runFor(TeamSheets::kRevealSeconds);
  EXPECT_FALSE(InputBlocker::isBlocked(screen));
  EXPECT_EQ(screen->sheets()->ratingsWidth(), TeamSheets::kRatingsWidth);
  EXPECT_EQ(find<TQButton>(screen, "btnStartEndMatch")->text(), QStringLiteral("Next"));
  EXPECT_EQ(labelText(screen, "lblHomeScore"), QString::number(homeGoals));
  EXPECT_EQ(labelText(screen, "lblAwayScore"), QString::number(awayGoals));
  EXPECT_EQ(report->fixture()->getHomeGoals(), homeGoals);
  EXPECT_EQ(report->fixture()->getAwayGoals(), awayGoals);
  // The first starter of the home side has his rating beside him.
  const RatingRowWidget* firstStarter = screen->sheets()->ratingRows().at(1);
  EXPECT_EQ(firstStarter->homeRating()->text().toStdString(),
            PitchRowView::ratingText(playback.homeSquad()[1].rating()));

  click(screen, "btnStartEndMatch");
  settle();
  if (GameViewFactory::isBuilt("MatchSummaryViewController")) {
    EXPECT_STREQ(window.screenStack()->top()->metaObject()->className(), "kelvray::ui::MatchSummaryViewController");
  }
}

// With the three automation upgrades the match kicks off, restarts after
// half-time and moves on to the summary by itself, once the ratings are out.
TEST_F(MatchScreenTest, WithTheAutomationUpgradesTheMatchNeedsNoPress) {
  ASSERT_NO_FATAL_FAILURE(buildCareerAndWeek());
  GameFactory& career = GameFactory::sharedInstance();
  for (const UpgradeType type : {upgrade_type::kMatchAutoStart, upgrade_type::kMatchAutoStartHalf,
                                 upgrade_type::kMatchAutoEnd}) {
    GameUpgrade* upgrade = career.userUpgrades().getUpgrade(type);
    upgrade->setCurrentLevel(upgrade->getMaxLevel());
    ASSERT_TRUE(upgrade->getCurrentValueAsBool());
  }
  career.userSettings().setMatchSpeed(4);
  MatchViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  // Without a summary screen in the game yet, the press after the ratings
  // shows nothing.
  const bool summary = GameViewFactory::isBuilt("MatchSummaryViewController");
  ASSERT_TRUE(runUntil([&] {
    return summary ? window.screenStack()->top() != screen
                   : screen->sheets()->ratingsWidth() == TeamSheets::kRatingsWidth && !InputBlocker::isBlocked(screen);
  }));
  EXPECT_EQ(screen->playback()->matchState(), MatchPlayback::kFinished);
  EXPECT_EQ(screen->sheets()->ratingsWidth(), TeamSheets::kRatingsWidth);
}

// Leaving mid-match takes the clock with it: nothing ticks into a screen
// that has gone.
TEST_F(MatchScreenTest, LeavingMidMatchStopsTheClock) {
  ASSERT_NO_FATAL_FAILURE(buildCareerAndWeek());
  GameFactory::sharedInstance().userSettings().setMatchSpeed(4);
  QPointer<MatchViewController> screen = open();
  ASSERT_NE(screen, nullptr);
  click(screen, "btnStartEndMatch");
  runFor(0.5);
  ASSERT_GT(screen->playback()->currentMin(), 0);
  screen->vcBack(false);
  settle();
  EXPECT_TRUE(screen.isNull());
  EXPECT_EQ(platform.dispatcher->pendingTimers(), 0u);
  runFor(10);
}

// The speed the career saved, even one the upgrade no longer allows,
// plays and is shown; the locked buttons take no presses.
TEST_F(MatchScreenTest, TheSpeedPanelFollowsTheUpgradeAndTheSavedSpeed) {
  ASSERT_NO_FATAL_FAILURE(buildCareerAndWeek());
  GameFactory& career = GameFactory::sharedInstance();
  GameUpgrade* speeds = career.userUpgrades().getUpgrade(upgrade_type::kMatchSpeed);
  int level = 0;
  while (speeds->getValueAsInt(level) != 2) ++level;
  speeds->setCurrentLevel(level);
  career.userSettings().setMatchSpeed(2);
  MatchViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  click(screen, "btnStartEndMatch");
  auto* threeTimes = find<TQButton>(screen, "btnMatchSpeed3x");
  EXPECT_FALSE(threeTimes->isEnabled());
  EXPECT_EQ(threeTimes->pressState(), ButtonLook::Highlighted);
  EXPECT_TRUE(find<TQButton>(screen, "btnMatchSpeed2x")->isEnabled());
  click(screen, "btnMatchSpeed10x");
  click(screen, "btnMatchSpeed3x");
  EXPECT_EQ(career.userSettings().matchSpeed(), 3u);
  EXPECT_EQ(threeTimes->pressState(), ButtonLook::Disabled);
}

// A line longer than the event area shrinks to fit on it; a short one
// keeps the full size.
TEST_F(MatchScreenTest, ALongLineShrinksToStayOnItsLine) {
  ASSERT_NO_FATAL_FAILURE(buildCareerAndWeek());
  MatchViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  auto* line = find<QLabel>(screen, "lblEventDesc");
  const int fullSize = line->font().pixelSize();
  screen->playback()->updateEventDescTime(
      "Aleksandros Papadopoulos, Aleksandros Papadopoulos... und Aleksandros Papadopoulos kommt!");
  EXPECT_LT(line->font().pixelSize(), fullSize);
  EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()), line->width());
  screen->playback()->updateEventDescTime("12 mins");
  EXPECT_EQ(line->font().pixelSize(), fullSize);
}

// Scrolling any of the three lists takes the other two with it.
TEST_F(MatchScreenTest, TheThreeListsScrollTogether) {
  ASSERT_NO_FATAL_FAILURE(buildCareerAndWeek());
  MatchViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  TeamSheets* sheets = screen->sheets();
  for (int which : {0, 2, 1}) {
    const int offset = 30 + which * 10;
    sheets->list(which)->verticalScrollBar()->setValue(offset);
    for (int other = 0; other < 3; ++other) EXPECT_EQ(sheets->list(other)->verticalScrollBar()->value(), offset);
  }
}

// Where a centred label draws its text, across, in `row`'s points.
std::pair<int, int> textSpan(const QLabel* label, const QWidget* row) {
  const int centre = label->mapTo(row, label->rect().center()).x();
  const int half = QFontMetrics(label->font()).horizontalAdvance(label->text()) / 2;
  return {centre - half, centre + half};
}

// The ratings column opens at full time from nothing to its width. At no
// width on the way does a half show part of a figure, widen the column past
// its edge or bring its figure against its neighbour's ("4.14.0"); figures
// come in before the column is fully open, and once it is, all show. In the
// smallest window and a wide one.
TEST_F(MatchScreenTest, TheRatingsColumnNeverRunsItsFiguresTogether) {
  ASSERT_NO_FATAL_FAILURE(buildCareerAndWeek());
  GameFactory::sharedInstance().userSettings().setMatchSpeed(4);
  for (const QSize size : {QSize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight), QSize(1600, 900)}) {
    SCOPED_TRACE(size.width());
    window.resize(size);
    MatchViewController* screen = open();
    ASSERT_NE(screen, nullptr);
    MatchPlayback& playback = *screen->playback();
    screen->btnStartEndPressed();
    ASSERT_TRUE(runUntil([&] {
      if (playback.matchState() == MatchPlayback::kSecondHalf && !playback.matchEngine()->isRunning() &&
          !playback.isGoalFlashing())
        screen->btnStartEndPressed();
      return playback.matchState() == MatchPlayback::kFinished;
    }));
    runFor(TeamSheets::kRevealSeconds);
    TeamSheets& sheets = *screen->sheets();
    // The column through each width it passes while it opens, as the
    // sheets lay it out.
    QScrollArea* column = sheets.list(1);
    int narrowestShown = TeamSheets::kRatingsWidth + 1;
    for (int width = 1; width <= TeamSheets::kRatingsWidth; ++width) {
      column->resize(width, column->height());
      for (const std::string& fault : LayoutCheck::inspect(&sheets))
        ADD_FAILURE() << "column " << width << " wide: " << fault;
      for (const RatingRowWidget* row : sheets.ratingRows()) {
        const QLabel* home = row->homeRating();
        const QLabel* away = row->awayRating();
        if (home->isHidden() || away->isHidden() || home->text().isEmpty() || away->text().isEmpty()) continue;
        narrowestShown = std::min(narrowestShown, width);
        EXPECT_GE(textSpan(away, row).first - textSpan(home, row).second, 2)
            << "column " << width << " wide: " << home->text().toStdString() << " beside "
            << away->text().toStdString();
      }
    }
    EXPECT_LT(narrowestShown, TeamSheets::kRatingsWidth);
    for (const RatingRowWidget* row : sheets.ratingRows())
      for (const CountingLabel* rating : {row->homeRating(), row->awayRating()})
        EXPECT_TRUE(rating->text().isEmpty() || rating->isVisible()) << rating->text().toStdString();
    screen->vcBack(false);
    settle();
  }
}

// The widest name a sheet shows, marked as the captain's, on either side of
// the opened ratings in the smallest window, beside the marks a busy match
// gives a row (up to four or five of them): whole, or its first name an
// initial, and never cut.
TEST_F(MatchScreenTest, ACaptainsLongNameFitsBesideItsMarks) {
  ASSERT_NO_FATAL_FAILURE(buildCareerAndWeek());
  MatchViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  TeamSheets& sheets = *screen->sheets();
  sheets.showRatings(TeamSheets::kRevealSeconds, {});
  runFor(TeamSheets::kRevealSeconds + 0.05);
  ASSERT_EQ(sheets.ratingsWidth(), TeamSheets::kRatingsWidth);
  FootyPlayer captain;
  captain.setName("Constantinos", "Papaconstantinou");
  const struct {
    const char* marks;
    std::function<void(RTMatchViewContainer&)> give;
  } cases[] = {
      {"none", [](auto&) {}},
      {"a goal", [](auto& r) { r.setGoals(1); }},
      {"two goals and an assist", [](auto& r) { r.setGoals(2), r.setAssists(1); }},
      {"two goals, two assists and a card", [](auto& r) { r.setGoals(2), r.setAssists(2), r.setYellowCard(true); }},
      {"a goal, an assist, a card and a substitution", [](auto& r) {
         r.setGoals(1), r.setAssists(1), r.setYellowCard(true), r.setSubOff(true);
       }},
  };
  // The sheets keep the rows they are given.
  TeamSheets::Rows rows;
  for (const auto& [language, code] : {std::pair{GameLanguage::German, "de"}, std::pair{GameLanguage::Russian, "ru"},
                                       std::pair{GameLanguage::Japanese, "ja"}}) {
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(code) + ", " + c.marks);
      rows.clear();
      rows.push_back(RTMatchViewContainer::initStartPlayer(&captain, "ZM", false));
      rows.front().setCaptain(true);
      c.give(rows.front());
      sheets.reload(rows, rows);
      settle();
      for (const std::string& fault : LayoutCheck::inspect(&window)) ADD_FAILURE() << fault;
    }
  }
  screen->vcBack(false);
  settle();
}

// What the player sees at kick-off, mid-match, during a goal and at full
// time, in English and in Japanese.
TEST_F(MatchScreenTest, Screenshots) {
  ASSERT_NO_FATAL_FAILURE(buildCareerAndWeek());
  // The longest name a club can be given.
  Team& club = *GameFactory::sharedInstance().userPlayer().getTeam();
  club.setName("Emberford-on-Rother Villa");
  club.setStadium("The Emberford Memorial Arena");
  GameFactory::sharedInstance().userSettings().setMatchSpeed(4);
  for (const auto& [language, code] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Japanese, "ja"}}) {
    SCOPED_TRACE(code);
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
    const std::string goal = LanguageHelper::get("Match_Goal");
    MatchViewController* screen = open();
    ASSERT_NE(screen, nullptr);
    MatchPlayback& playback = *screen->playback();
    shoot(&window, std::string("match-kickoff-") + code);

    click(screen, "btnStartEndMatch");
    // The second half kicks off as soon as the first one ends.
    const auto playUntil = [&](const std::function<bool()>& done) {
      return runUntil([&] {
        if (playback.matchState() == MatchPlayback::kSecondHalf && !playback.matchEngine()->isRunning() &&
            !playback.isGoalFlashing())
          screen->btnStartEndPressed();
        return done();
      });
    };
    ASSERT_TRUE(playUntil([&] { return labelText(screen, "lblEventDesc").toStdString() == goal; }));
    runFor(0.05);
    shoot(&window, std::string("match-goal-") + code);
    const int goalMinute = playback.currentMin();
    ASSERT_TRUE(playUntil([&] {
      const QString shown = labelText(screen, "lblEventDesc");
      return playback.currentMin() > goalMinute && isCommentary(shown) && shown.toStdString() != goal;
    }));
    shoot(&window, std::string("match-commentary-") + code);
    ASSERT_TRUE(playUntil([&] { return playback.matchState() == MatchPlayback::kFinished; }));
    runFor(TeamSheets::kRevealSeconds);
    shoot(&window, std::string("match-fulltime-") + code);
    QScrollBar* scroll = screen->sheets()->list(0)->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    shoot(&window, std::string("match-fulltime-bench-") + code);
    screen->vcBack(false);
    settle();
  }
}

}  // namespace
}  // namespace kelvray::ui
