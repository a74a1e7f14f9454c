#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollBar>
#include <string>
#include <vector>

#include "foundation/GameLanguage.h"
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
#include "rules/summaries/RevealSchedule.h"
#include "ui/screens/summaries/SeasonSummaryViewController.h"
#include "ui/screens/summaries/SummaryRows.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

// The season summary in the game's window, over a stand-in for the hub's
// place on the stack, at the end of a season of the bundled world.
class SeasonSummaryScreenTest : public testing::SummaryCareerTest {
 protected:
  SeasonSummaryScreenTest() {
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }

  // Every week of the season decided and processed, as the hub and the
  // match summary leave it.
  void playSeason() {
    for (int guard = 0; guard < 100; ++guard) {
      if (hub().gameData().getFixturesForWeekNo(hub().userSeason().weekOfYearNo(), true).empty()) {
        for (const FixturePtr& fixture : userClub().league()->getAllFixtures()) ASSERT_TRUE(fixture->isPlayed());
        return;
      }
      playWeek();
      hub().processWeek();
    }
    FAIL() << "the season never ends";
  }

  SeasonSummaryViewController* open() {
    base->vcShow(GameViewFactory::seasonSummaryView(), false);
    settle();
    if (qobject_cast<HelpPopupViewController*>(window.popupHost()->current())) window.popupHost()->dismissCurrent({});
    settle();
    return qobject_cast<SeasonSummaryViewController*>(window.screenStack()->top());
  }

  GameWindow window;
  TQViewController* base = new TQViewController;
};

// After a played-out season: the user's final table with its colours and
// the payout lines revealed on the clock; Next shut until 2 seconds, then
// one press turns the season once. Screenshots in four languages on the way.
TEST_F(SeasonSummaryScreenTest, TheFinalTableAndPayoutLeadToOneNewSeason) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  ASSERT_NO_FATAL_FAILURE(playSeason());
  for (UpgradeType type = upgrade_type::kPerformRelegateBonus; type <= upgrade_type::kPerformChampionsBonus; ++type)
    hub().userUpgrades().getUpgrade(type)->setCurrentLevel(3);

  for (const auto& [language, tag] : {std::pair{GameLanguage::Japanese, "ja"}, std::pair{GameLanguage::German, "de"},
                                      std::pair{GameLanguage::Russian, "ru"}, std::pair{GameLanguage::English, "en"}}) {
    LanguageHelper::setLanguage(language);
    SeasonSummaryViewController* shown = open();
    ASSERT_NE(shown, nullptr);
    runFor(2.5);
    shoot(&window, std::string("season_summary_") + tag);
    if (language == GameLanguage::English) break;
    window.screenStack()->popToController(base, false);
    settle();
  }
  window.screenStack()->popToController(base, false);
  settle();

  SeasonSummaryViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  SuperLeague* league = screen->displayedLeague();
  ASSERT_EQ(league, userClub().league());
  EXPECT_EQ(find<ElidedLabel>(screen, "lblLeague")->fullText().toStdString(), league->name());
  const auto& table = screen->leagueStanding();
  ASSERT_EQ(table.size(), league->teamUUIDs().size());
  const int userRow = LeagueTableRowStyle::userRow(table);
  EXPECT_EQ(table[static_cast<std::size_t>(userRow)].teamUuid, hub().userTeamUuid());
  EXPECT_EQ(userRow, screen->facts()->leaguePos);
  EXPECT_EQ(table.front().background, LeagueTableRowStyle::kLeader);
  if (league->highlightTopRows() > 1) {
    EXPECT_EQ(table[1].background, LeagueTableRowStyle::kPromotion);
  }
  if (league->highlightBottomRows() > 0) {
    EXPECT_EQ(table.back().background, LeagueTableRowStyle::kRelegation);
  }
  EXPECT_EQ(table.front().position, "1st");

  // Lines at 0.2 + i * 0.8 / n; Next only at 2 seconds.
  auto* money = find<MoneyTable>(screen, "tblMoney");
  const int n = static_cast<int>(screen->moneyEntries().size());
  ASSERT_GE(n, 2);
  const std::vector<float> delays = RevealSchedule::revealDelays(n);
  runFor(delays.back() - 0.001);
  EXPECT_EQ(money->revealedCount(), n - 1);
  runFor(0.002);
  EXPECT_EQ(money->revealedCount(), n);
  runFor(1.99 - delays.back() - 0.001);
  EXPECT_FALSE(screen->isNextEnabled());
  const int seasons = hub().userSeason().seasonsPlayed();
  click(screen, "btnNext");
  EXPECT_EQ(hub().userSeason().seasonsPlayed(), seasons);
  runFor(0.011);
  EXPECT_TRUE(screen->isNextEnabled());

  // The user's row in view.
  auto* list = find<RowList>(screen, "tblLeague");
  const QWidget* row = list->rowAt(userRow);
  const int top = row->y() - list->verticalScrollBar()->value();
  EXPECT_GE(top, 0);
  EXPECT_LE(top + row->height(), list->viewport()->height());

  // Through the pyramid and back; the refusal at its top.
  click(screen, "btnLeagueUp");
  runFor(0.5);
  shoot(&window, "season_summary_league_above_en");
  while (screen->displayedLeague()->getPromoteLeague()) click(screen, "btnLeagueUp");
  const SuperLeague* topLeague = screen->displayedLeague();
  platform.sound->effects.clear();
  click(screen, "btnLeagueUp");
  EXPECT_EQ(screen->displayedLeague(), topLeague);
  ASSERT_EQ(platform.sound->effects.size(), 1u);
  EXPECT_EQ(platform.sound->effects[0].name, *SoundFactory::getEffectFilename(SoundEffect::Error));
  EXPECT_EQ(screen->leagueStanding().front().teamUuid, topLeague->getChampionTeam()->uuid());
  click(screen, "btnHome");
  EXPECT_EQ(screen->displayedLeague(), league);

  const std::int64_t merit = hub().userStats().findEntry(stat_type::kLeagueMerit)->longLongValue();
  const std::int32_t paid = screen->payout().meritPayment + screen->payout().meritBonus;
  QPointer<SeasonSummaryViewController> guard(screen);
  click(screen, "btnNext");
  if (guard) guard->btnNextPressed();
  runFor(ScreenStack::kFadeSeconds + 0.05);
  if (guard) guard->btnNextPressed();
  EXPECT_EQ(hub().userSeason().seasonsPlayed(), seasons + 1);
  EXPECT_EQ(hub().userSeason().weekOfYearNo(), 0);
  EXPECT_EQ(hub().userStats().seasonHistory().size(), 1u);
  EXPECT_EQ(hub().userStats().findEntry(stat_type::kLeagueMerit)->longLongValue() - merit, paid);
  EXPECT_TRUE(takeSaved());
}

// The help panel comes up in the same turn as the screen; what it blurs
// behind it is the table as laid out, not its rows squeezed into the view
// before the list has taken their heights.
TEST_F(SeasonSummaryScreenTest, TheHelpPanelBlursTheTableAsItIsLaidOut) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  ASSERT_NO_FATAL_FAILURE(playSeason());
  // As the hub opens it: with the fade.
  base->vcShow(GameViewFactory::seasonSummaryView());
  ASSERT_NE(qobject_cast<HelpPopupViewController*>(window.popupHost()->current()), nullptr);
  auto* list = find<RowList>(window.screenStack()->top(), "tblLeague");
  ASSERT_GT(list->rowCount(), 10);
  for (int row = 0; row < list->rowCount(); ++row)
    EXPECT_EQ(list->rowAt(row)->geometry(), QRect(0, row * LeagueTableList::kRowHeight, list->viewport()->width(),
                                                  LeagueTableList::kRowHeight))
        << "row " << row;
}

}  // namespace
}  // namespace kelvray::ui
