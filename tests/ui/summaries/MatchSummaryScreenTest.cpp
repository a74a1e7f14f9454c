#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/GameLanguage.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/world/SuperLeague.h"
#include "services/SoundFactory.h"
#include "summaries/SummaryCareerTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/screens/summaries/MatchSummaryViewController.h"
#include "rules/summaries/RevealSchedule.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }

// The match-day money the ledger holds this season.
std::int64_t matchDayMoney() {
  std::int64_t sum = 0;
  for (FinanceType type : {finance_type::kBonuses, finance_type::kHomeGate, finance_type::kAwayGate,
                           finance_type::kExecutiveBoxes, finance_type::kClubShop, finance_type::kClubBar})
    if (const MoneyEntry* entry = GameFactory::sharedInstance().userFinance().getEntry(type, true))
      sum += entry->amount();
  return sum;
}

// The summary in the game's window over a stand-in for the hub's place on
// the stack, after a week of the bundled world played out.
class MatchSummaryScreenTest : public testing::SummaryCareerTest {
 protected:
  MatchSummaryScreenTest() {
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }

  MatchSummaryViewController* open(MatchReportList reports) {
    base->vcShow(GameViewFactory::matchSummaryView(std::move(reports)), false);
    settle();
    return qobject_cast<MatchSummaryViewController*>(window.screenStack()->top());
  }

  void dismissHelp() {
    if (qobject_cast<HelpPopupViewController*>(window.popupHost()->current())) window.popupHost()->dismissCurrent({});
    settle();
  }

  std::vector<std::string> effects() const {
    std::vector<std::string> names;
    for (const auto& play : platform.sound->effects) names.push_back(play.name);
    return names;
  }

  GameWindow window;
  TQViewController* base = new TQViewController;
};

// The money lines come in one by one on the game's clock, each counting up
// to its amount; Next refuses every press until the last line is in, then
// books the week once, however often it is pressed.
TEST_F(MatchSummaryScreenTest, MoneyRowsRevealOnTheClockAndNextBooksTheWeekOnce) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  MatchSummaryViewController* screen = open(playWeek());
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(qobject_cast<HelpPopupViewController*>(window.popupHost()->current()), nullptr);
  dismissHelp();
  auto* money = find<MoneyTable>(screen, "tblMoney");
  const auto& lines = screen->moneyEntries();
  const int n = static_cast<int>(lines.size());
  ASSERT_GE(n, 3);
  EXPECT_EQ(lines.back().amount, screen->income().total());
  EXPECT_EQ(money->rowCount(), n);
  const int week = hub().userSeason().weekOfYearNo();
  const std::int64_t earned = matchDayMoney();

  // Each line at 0.2 + i * 0.8 / n seconds; Next shut until the last.
  double elapsed = 0;
  const std::vector<float> delays = RevealSchedule::revealDelays(n);
  for (int i = 0; i < n; ++i) {
    runFor(delays[static_cast<std::size_t>(i)] - elapsed - 0.001);
    EXPECT_EQ(money->revealedCount(), i) << "before line " << i;
    EXPECT_EQ(MoneyTable::cellKind(money->rowAt(i)), "EmptyCell");
    EXPECT_FALSE(screen->isNextEnabled());
    click(screen, "btnNext");
    EXPECT_EQ(hub().userSeason().weekOfYearNo(), week) << "a press before the last line";
    runFor(0.002);
    elapsed = delays[static_cast<std::size_t>(i)] + 0.001;
    EXPECT_EQ(money->revealedCount(), i + 1) << "after line " << i;
  }
  EXPECT_TRUE(screen->isNextEnabled());
  EXPECT_EQ(find<TQButton>(screen, "btnNext")->shownLookState(), ButtonLook::Deselected);
  runFor(MoneyTable::kCountSeconds);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(MoneyTable::cellKind(money->rowAt(i)), i + 1 == n ? "TotalCell" : "MoneyCell");
    EXPECT_EQ(find<QLabel>(screen, ("lblMoneyText" + std::to_string(i)).c_str())->text().toStdString(),
              lines[static_cast<std::size_t>(i)].text());
    EXPECT_EQ(find<QLabel>(screen, ("lblMoneyAmount" + std::to_string(i)).c_str())->text().toStdString(),
              Helper::commasToMoney(lines[static_cast<std::size_t>(i)].amount));
  }

  QPointer<MatchSummaryViewController> guard(screen);
  const std::int32_t total = screen->income().total();
  platform.sound->effects.clear();
  click(screen, "btnNext");
  ASSERT_FALSE(effects().empty());
  EXPECT_EQ(effects().front(), effect(SoundEffect::Counter));
  EXPECT_EQ(hub().userSeason().weekOfYearNo(), week + 1);
  EXPECT_EQ(matchDayMoney() - earned, total);
  // A press that lands while the screen leaves finds the week booked.
  if (guard) guard->btnNextPressed();
  runFor(ScreenStack::kFadeSeconds + 0.05);
  if (guard) guard->btnNextPressed();
  EXPECT_EQ(hub().userSeason().weekOfYearNo(), week + 1);
  EXPECT_EQ(matchDayMoney() - earned, total);
}

// The results of the user's league first, sorted by home club and scrolled
// to the user's match; goals and red cards under each match on request;
// up and down through the pyramid with the refusal at its ends.
TEST_F(MatchSummaryScreenTest, ResultsGoLeagueByLeagueWithEventsOnRequest) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  const MatchReportList reports = playWeek();
  MatchSummaryViewController* screen = open(reports);
  ASSERT_NE(screen, nullptr);
  dismissHelp();
  SuperLeague* home = screen->displayedLeague();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home, userClub().league());
  EXPECT_EQ(find<ElidedLabel>(screen, "titleScores")->fullText().toStdString(), home->name() + " Results");

  std::vector<std::string> names;
  for (const auto& row : screen->rows()) {
    ASSERT_EQ(row.kind, WeeklyResults::Row::Kind::Match);
    EXPECT_EQ(row.report->fixture()->getHomeTeam()->league(), home);
    names.push_back(row.report->fixture()->getHomeTeam()->name());
  }
  EXPECT_EQ(names.size(), home->teamUUIDs().size() / 2);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

  // The user's match in view once the list has glided there.
  runFor(0.5);
  auto* list = find<RowList>(screen, "tblScores");
  const int userRow = static_cast<int>(WeeklyResults::getUserTeamIndex(screen->rows(), hub().userTeamUuid()));
  const QWidget* row = list->rowAt(userRow);
  const int top = row->y() - list->verticalScrollBar()->value();
  EXPECT_GE(top, 0);
  EXPECT_LE(top + row->height(), list->viewport()->height());

  // Events on: each match followed by its scorers and red cards, one shade
  // per match, the shades alternating.
  click(screen, "btnShowEvents");
  EXPECT_TRUE(hub().userSettings().matchSummaryShowEvents());
  EXPECT_EQ(find<TQButton>(screen, "btnShowEvents")->shownLookState(), ButtonLook::Highlighted);
  const auto& rows = screen->rows();
  EXPECT_GT(rows.size(), names.size());
  std::uint32_t shade = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].kind == WeeklyResults::Row::Kind::Match) {
      EXPECT_NE(rows[r].background, shade) << "row " << r;
      shade = rows[r].background;
      const MatchReport& report = *rows[r].report;
      const std::size_t k = std::max(WeeklyResults::getTrimmedMatchEvents(report.getDisplayHomeEvents(true)).size(),
                                     WeeklyResults::getTrimmedMatchEvents(report.getDisplayAwayEvents(true)).size());
      for (std::size_t j = 1; j <= k; ++j) {
        ASSERT_LT(r + j, rows.size());
        EXPECT_EQ(rows[r + j].kind, WeeklyResults::Row::Kind::Info);
        EXPECT_EQ(rows[r + j].background, shade);
      }
    }
  }
  EXPECT_EQ(rows.front().background, WeeklyResults::kShadeFirst);

  // Up to the top of the pyramid, then the refusal; home again; down to the
  // bottom, then the refusal.
  platform.sound->effects.clear();
  int climbs = 0;
  while (screen->displayedLeague()->getPromoteLeague()) {
    click(screen, "btnUp");
    ++climbs;
  }
  const SuperLeague* topLeague = screen->displayedLeague();
  click(screen, "btnUp");
  EXPECT_EQ(screen->displayedLeague(), topLeague);
  const std::vector<std::string> played = effects();
  EXPECT_EQ(played.back(), effect(SoundEffect::Error));
  EXPECT_EQ(std::count(played.begin(), played.end(), effect(SoundEffect::Counter)), climbs);
  for (const auto& r : screen->rows()) {
    if (r.kind == WeeklyResults::Row::Kind::Match) {
      EXPECT_EQ(r.report->fixture()->getHomeTeam()->league(), topLeague);
    }
  }
  click(screen, "btnHome");
  EXPECT_EQ(screen->displayedLeague(), home);
  while (screen->displayedLeague()->getReleagteLeague()) click(screen, "btnDown");
  platform.sound->effects.clear();
  click(screen, "btnDown");
  EXPECT_EQ(effects(), std::vector<std::string>{effect(SoundEffect::Error)});
}

// The screen as the player sees it, events shown, in English, Japanese,
// German and Russian.
TEST_F(MatchSummaryScreenTest, ScreenshotsInFourLanguages) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  // Upgrades that put several lines in the money table.
  for (UpgradeType type :
       {upgrade_type::kPerformWinGame, upgrade_type::kPerformDrawGame, upgrade_type::kPerformLoseGame,
        upgrade_type::kPerformGoalBonus, upgrade_type::kPerformCleanSheetBonus, upgrade_type::kPerformMOTM,
        upgrade_type::kStadiumExecBoxAv, upgrade_type::kStadiumClubShop, upgrade_type::kStadiumBar,
        upgrade_type::kMatchTicketAway})
    hub().userUpgrades().getUpgrade(type)->setCurrentLevel(4);
  hub().userSettings().setMatchSummaryShowEvents(true);
  // A home match, so the ground's lines show too.
  for (int weeks = 0; weeks < 3; ++weeks) {
    const FixturePtr next = FixtureEntry::getFixture(
        hub().gameData().getFixturesForWeekNo(hub().userSeason().weekOfYearNo(), true), &userClub());
    if (next && next->getHomeTeamUUID() == hub().userTeamUuid()) break;
    hub().processWeek();
  }
  const MatchReportList reports = playWeek();
  ASSERT_TRUE(MatchDayFacts::getUserReport(reports)->fixture()->getHomeTeamUUID() == hub().userTeamUuid());
  for (const auto& [language, tag] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Japanese, "ja"},
                                      std::pair{GameLanguage::German, "de"}, std::pair{GameLanguage::Russian, "ru"}}) {
    SCOPED_TRACE(tag);
    LanguageHelper::setLanguage(language);
    MatchSummaryViewController* screen = open(reports);
    ASSERT_NE(screen, nullptr);
    dismissHelp();
    runFor(0.9);
    shoot(&window, std::string("match_summary_revealing_") + tag);
    runFor(1.5);
    shoot(&window, std::string("match_summary_") + tag);
    window.screenStack()->popToController(base, false);
    settle();
  }
}

}  // namespace
}  // namespace kelvray::ui
