#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/GameLanguage.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "leagues/LeagueCareer.h"
#include "services/SoundFactory.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/screens/leagues/FixturesViewController.h"
#include "ui/screens/leagues/GoalScorersViewController.h"
#include "ui/screens/leagues/PaintedList.h"
#include "ui/screens/leagues/SuperLeagueViewController.h"
#include "rules/common/SummaryCareer.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }

// The league screens in the game's window, over a stand-in for the hub, on a
// new career of the bundle's world.
class LeagueScreensTest : public testing::LeagueCareerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(startCareer());
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }
  void TearDown() override { LanguageHelper::setLanguage(GameLanguage::English); }

  template <class T>
  T* top() const {
    return qobject_cast<T*>(window.screenStack()->top());
  }
  // Shown from the hub's place, the one-time help closed.
  template <class T>
  T* open(TQViewController* screen) {
    base->vcShow(screen, false);
    settle();
    closeHelp();
    runFor(PaintedList::kScrollSeconds + 0.05);
    return top<T>();
  }
  void closeHelp() {
    if (qobject_cast<HelpPopupViewController*>(window.popupHost()->current())) window.popupHost()->dismissCurrent({});
    settle();
  }
  // A press that may change screens, waited out.
  void press(QWidget* screen, const char* name) {
    click(screen, name);
    runFor(ScreenStack::kFadeSeconds + 0.05);
    closeHelp();
    runFor(PaintedList::kScrollSeconds + 0.05);
  }
  void back() {
    click(window.screenStack()->top(), "btnBack");
    runFor(ScreenStack::kFadeSeconds + 0.05);
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> names;
    for (const auto& played : platform.sound->effects) names.push_back(played.name);
    platform.sound->effects.clear();
    return names;
  }
  void playWeeks(int weeks) {
    for (int i = 0; i < weeks; ++i) {
      playWeek();
      hub().processWeek();
    }
  }
  // Whether the row is wholly in the list's view.
  static bool inView(const PaintedList* list, int row) {
    const QRect rect = list->rowRect(row);
    return !rect.isEmpty() && rect.top() >= 0 && rect.bottom() < list->viewport()->height();
  }
  static std::string title(const QWidget* screen) { return find<ElidedLabel>(screen, "lblTitle")->fullText().toStdString(); }
  static SuperLeague* userLeague() { return summary_career::userLeague(hub()); }
  GameWindow window;
  TQViewController* base = new TQViewController;
};

// Top, middle and bottom of the pyramid part way into a season: each table
// with its marks, its fixtures opened at the next matchday and its scorers
// and assisters, all of them players of the league.
TEST_F(LeagueScreensTest, EveryTierShowsItsTableFixturesAndScorers) {
  ASSERT_NO_FATAL_FAILURE(playWeeks(6));
  for (SuperLeague* league : tiers()) {
    SCOPED_TRACE(league->name());
    const std::string tag = league == topLeague() ? "top" : league == bottomLeague() ? "bottom" : "middle";
    auto* table = open<SuperLeagueViewController>(GameViewFactory::superLeagueView(league));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(title(table), league->name());
    const auto& rows = table->leagueStanding();
    ASSERT_EQ(rows.size(), league->teamUUIDs().size());
    EXPECT_EQ(rows.front().background, LeagueTableRowStyle::kLeader);
    EXPECT_EQ(rows.back().background == LeagueTableRowStyle::kRelegation, league->highlightBottomRows() > 0);
    EXPECT_EQ(rows.front().played, "6");
    EXPECT_EQ(table->table()->rowCount(), static_cast<int>(rows.size()));
    shoot(&window, "league_table_" + tag + "_en");

    press(table, "btnFixtures");
    auto* fixtures = top<FixturesViewController>();
    ASSERT_NE(fixtures, nullptr);
    EXPECT_EQ(title(fixtures), LanguageHelper::get("Misc_SeasonFixtures"));
    const FixtureList all = hub().gameData().getFixturesForSuperLeague(*league);
    ASSERT_EQ(fixtures->rows().size(), all.size());
    const int next = FixtureListRules::nextFixturesRow(fixtures->sortedFixtures());
    EXPECT_EQ(fixtures->sortedFixtures()[static_cast<std::size_t>(next)]->getWeekNo(), 6);
    EXPECT_TRUE(fixtures->rows()[static_cast<std::size_t>(next)].header);
    EXPECT_EQ(fixtures->table()->rowRect(next).top(), 0) << "the next matchday opens at the top";
    back();
    ASSERT_EQ(top<SuperLeagueViewController>(), table);

    press(table, "btnTopScorers");
    auto* scorers = top<GoalScorersViewController>();
    ASSERT_NE(scorers, nullptr);
    EXPECT_EQ(title(scorers), league->name() + " " + LanguageHelper::get("Misc_GoalScorers"));
    ASSERT_FALSE(scorers->rows().empty()) << "six weeks bring goals";
    std::vector<std::string> clubs;
    for (const Team* club : league->getTeams()) clubs.push_back(club->name());
    for (std::size_t r = 0; r < scorers->rows().size(); ++r) {
      const ScorerRules::Row& row = scorers->rows()[r];
      EXPECT_NE(std::find(clubs.begin(), clubs.end(), row.clubName), clubs.end()) << row.name;
      if (r > 0) {
        EXPECT_LE(std::stoi(row.goals), std::stoi(scorers->rows()[r - 1].goals));
      }
    }
    EXPECT_FALSE(find(scorers, "lblNone")->isVisibleTo(scorers));
    press(scorers, "btnAssists");
    EXPECT_EQ(scorers->displayMode(), ScorerRules::kAssists);
    EXPECT_EQ(title(scorers), league->name() + " " + LanguageHelper::get("Misc_GoalAssists"));
    for (const ScorerRules::Row& row : scorers->rows()) EXPECT_NE(row.assists, "-");
    back();
    back();
    ASSERT_EQ(window.screenStack()->top(), base);
  }
}

// Up and down the pyramid with the refusals at its ends, Home back to the
// user's row, the money view, and a tapped club's squad.
TEST_F(LeagueScreensTest, TheLeagueScreenWalksThePyramidAndShowsTheMoney) {
  ASSERT_NO_FATAL_FAILURE(playWeeks(2));
  SuperLeague* own = userLeague();
  ASSERT_NE(own, nullptr);
  auto* screen = open<SuperLeagueViewController>(GameViewFactory::superLeagueView(own));
  ASSERT_NE(screen, nullptr);
  const int userRow = LeagueTableRules::userRow(screen->leagueStanding(), hub().userTeamUuid());
  EXPECT_EQ(screen->leagueStanding()[static_cast<std::size_t>(userRow)].textColour, palette::kUserClub);
  EXPECT_TRUE(inView(screen->table(), userRow));
  sounds();

  click(screen, "btnLeagueUp");
  EXPECT_EQ(screen->displayedLeague(), own->getPromoteLeague());
  EXPECT_EQ(title(screen), own->getPromoteLeague()->name());
  EXPECT_EQ(screen->table()->scrollOffset(), 0);
  // Ten tiers at a time, as far as the top.
  SuperLeague* tenUp = own->getPromoteLeague();
  for (int i = 0; i < 10 && tenUp->getPromoteLeague(); ++i) tenUp = tenUp->getPromoteLeague();
  click(screen, "btnLeagueUpPlus");
  EXPECT_EQ(screen->displayedLeague(), tenUp);
  for (int guard = 0; guard < 100 && screen->displayedLeague()->getPromoteLeague(); ++guard)
    click(screen, "btnLeagueUpPlus");
  EXPECT_EQ(screen->displayedLeague(), topLeague());
  sounds();
  click(screen, "btnLeagueUp");
  click(screen, "btnLeagueUpPlus");
  EXPECT_EQ(screen->displayedLeague(), topLeague());
  EXPECT_EQ(sounds(), (std::vector<std::string>{effect(SoundEffect::Error), effect(SoundEffect::Error)}));
  click(screen, "btnLeagueDown");
  EXPECT_EQ(screen->displayedLeague(), topLeague()->getReleagteLeague());
  for (int guard = 0; guard < 100 && screen->displayedLeague()->getReleagteLeague(); ++guard)
    click(screen, "btnLeagueDownPlus");
  EXPECT_EQ(screen->displayedLeague(), bottomLeague());
  sounds();
  click(screen, "btnLeagueDown");
  EXPECT_EQ(sounds(), std::vector<std::string>{effect(SoundEffect::Error)});
  EXPECT_EQ(screen->displayedLeague(), bottomLeague());

  click(screen, "btnHome");
  runFor(PaintedList::kScrollSeconds + 0.05);
  EXPECT_EQ(sounds(), std::vector<std::string>{effect(SoundEffect::Counter)});
  EXPECT_EQ(screen->displayedLeague(), own);
  EXPECT_TRUE(inView(screen->table(), userRow));

  // The money: one help, the other headings, and back.
  press(screen, "btnFinances");
  EXPECT_TRUE(screen->showFinances());
  EXPECT_TRUE(find(screen, "viewHeadMoney")->isVisibleTo(screen));
  EXPECT_FALSE(find(screen, "viewHeadLeague")->isVisibleTo(screen));
  EXPECT_EQ(find<TQButton>(screen, "btnFinances")->shownLookState(), ButtonLook::Highlighted);
  EXPECT_EQ(screen->leagueStanding()[0].meritMoney, Helper::commasToMoney(own->getMeritMoneyForPosition(0)));
  click(screen, "btnFinances");
  EXPECT_FALSE(screen->showFinances());
  EXPECT_TRUE(find(screen, "viewHeadLeague")->isVisibleTo(screen));

  // Every appearance starts on the table, on the league last chosen.
  click(screen, "btnLeagueUp");
  click(screen, "btnFinances");
  press(screen, "btnFixtures");
  back();
  EXPECT_FALSE(screen->showFinances());
  EXPECT_EQ(screen->displayedLeague(), own->getPromoteLeague());

  // A tapped club's squad.
  const int row = 2;
  const QRect rect = screen->table()->rowRect(row);
  sounds();
  QTest::mouseClick(screen->table()->viewport(), Qt::LeftButton, {}, rect.center());
  runFor(ScreenStack::kFadeSeconds + 0.05);
  closeHelp();
  EXPECT_EQ(sounds().front(), effect(SoundEffect::Counter));
  ASSERT_NE(window.screenStack()->top(), screen);
  EXPECT_EQ(window.screenStack()->top()->screenName(), QStringLiteral("SquadViewController"));
}

// A club that plays in no league: the hub's button shows an empty table, and
// nothing the screen offers fails.
TEST_F(LeagueScreensTest, AClubWithoutALeagueShowsAnEmptyTable) {
  Team& club = userClub();
  static_cast<SuperLeague*>(club.league())->removeTeamUUID(club.uuid());
  club.setLeague(nullptr);
  ASSERT_EQ(userLeague(), nullptr);

  // As the hub's button makes it: with no league given.
  auto* screen = open<SuperLeagueViewController>(new SuperLeagueViewController);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->displayedLeague(), nullptr);
  EXPECT_TRUE(screen->leagueStanding().empty());
  EXPECT_EQ(title(screen), "");
  shoot(&window, "league_without_league_en");
  sounds();
  click(screen, "btnHome");
  click(screen, "btnLeagueUp");
  click(screen, "btnLeagueDownPlus");
  EXPECT_EQ(sounds(), (std::vector<std::string>{effect(SoundEffect::Counter), effect(SoundEffect::Error),
                                                effect(SoundEffect::Error)}));
  EXPECT_TRUE(screen->leagueStanding().empty());
  EXPECT_EQ(screen->table()->scrollOffset(), 0);
  press(screen, "btnFinances");
  click(screen, "btnFinances");

  press(screen, "btnFixtures");
  auto* fixtures = top<FixturesViewController>();
  ASSERT_NE(fixtures, nullptr);
  EXPECT_TRUE(fixtures->rows().empty());
  for (const char* button : {"btnUp", "btnHome", "btnDown"}) click(fixtures, button);
  runFor(PaintedList::kScrollSeconds + 0.05);
  EXPECT_EQ(fixtures->table()->scrollOffset(), 0);
  back();
  press(screen, "btnTopScorers");
  auto* scorers = top<GoalScorersViewController>();
  ASSERT_NE(scorers, nullptr);
  EXPECT_TRUE(scorers->rows().empty());
  EXPECT_TRUE(find(scorers, "lblNone")->isVisibleTo(scorers));
  EXPECT_EQ(title(scorers), LanguageHelper::get("Misc_GoalScorers"));
  back();
  back();

  // A league given as none, as the factory may be asked for.
  auto* none = open<SuperLeagueViewController>(GameViewFactory::superLeagueView(nullptr));
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->leagueStanding().empty());
}

// The fixture list opens at the next matchday and jumps to the first, the
// next and the last; a finished season opens at its last fixture; a club's
// own list heads every row.
TEST_F(LeagueScreensTest, TheFixtureListJumpsToTheFirstTheNextAndTheLast) {
  SuperLeague* own = userLeague();
  auto* screen = open<FixturesViewController>(GameViewFactory::fixturesView(
      hub().gameData().getFixturesForSuperLeague(*own), LanguageHelper::get("Misc_SeasonFixtures")));
  ASSERT_NE(screen, nullptr);
  PaintedList* list = screen->table();
  const int last = list->rowCount() - 1;
  EXPECT_EQ(list->scrollOffset(), 0);
  press(screen, "btnDown");
  EXPECT_TRUE(inView(list, last));
  EXPECT_GT(list->scrollOffset(), 0);
  press(screen, "btnUp");
  EXPECT_EQ(list->scrollOffset(), 0);
  ASSERT_NO_FATAL_FAILURE(playWeeks(3));
  press(screen, "btnHome");
  const int next = FixtureListRules::nextFixturesRow(screen->sortedFixtures());
  EXPECT_EQ(screen->sortedFixtures()[static_cast<std::size_t>(next)]->getWeekNo(), 3);
  EXPECT_EQ(list->rowRect(next).top(), 0);
  EXPECT_EQ(screen->rows().front().score.find(" - ") != std::string::npos, true) << "the results are in";
  back();

  finishLeague(*own, own->teamUUIDs());
  auto* finished = open<FixturesViewController>(GameViewFactory::fixturesView(
      hub().gameData().getFixturesForSuperLeague(*own), LanguageHelper::get("Misc_SeasonFixtures")));
  ASSERT_NE(finished, nullptr);
  EXPECT_TRUE(inView(finished->table(), finished->table()->rowCount() - 1));
  back();

  const std::string clubTitle = userClub().name() + " " + LanguageHelper::get("Misc_Fixtures");
  auto* club = open<FixturesViewController>(GameViewFactory::fixturesView(
      FixtureEntry::getFixtures(hub().gameData().getFixturesForSuperLeague(*own), &userClub()), clubTitle));
  ASSERT_NE(club, nullptr);
  EXPECT_EQ(title(club), clubTitle);
  ASSERT_FALSE(club->rows().empty());
  for (int r = 0; r < club->table()->rowCount(); ++r) {
    EXPECT_TRUE(club->rows()[static_cast<std::size_t>(r)].header);
    EXPECT_EQ(club->table()->rowRect(r).height(), FixturesViewController::kHeaderRowHeight);
  }
}

// One club's scorers: nobody yet, then the assists fill the list; every
// appearance starts on goals; level players share a rank.
TEST_F(LeagueScreensTest, AClubsScorersStartOnGoalsAtEveryAppearance) {
  SuperLeague* own = userLeague();
  clearLeagueStats(*own);
  auto* screen = open<GoalScorersViewController>(GameViewFactory::goalScorersView(&userClub(), own));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(title(screen), userClub().name() + " " + LanguageHelper::get("Misc_GoalScorers"));
  EXPECT_TRUE(screen->rows().empty());
  EXPECT_TRUE(find(screen, "lblNone")->isVisibleTo(screen));
  EXPECT_FALSE(find(screen, "tblPlayers")->isVisibleTo(screen));
  EXPECT_EQ(find<TQButton>(screen, "btnGoals")->shownLookState(), ButtonLook::Highlighted);

  const std::vector<FootyPlayer*> squad = userClub().getPlayers();
  squad[4]->setStatAssistsSuperLeague(3);
  press(screen, "btnAssists");
  ASSERT_EQ(screen->rows().size(), 1u);
  EXPECT_FALSE(find(screen, "lblNone")->isVisibleTo(screen));
  EXPECT_EQ(find<TQButton>(screen, "btnAssists")->shownLookState(), ButtonLook::Highlighted);
  EXPECT_EQ(find<TQButton>(screen, "btnGoals")->shownLookState(), ButtonLook::Deselected);

  for (std::size_t i = 0; i < 3; ++i) squad[i]->setStatGoalsSuperLeague(i < 2 ? 9 : 7);
  screen->vcShow(GameViewFactory::fixturesView({}, "x"), false);
  settle();
  back();
  ASSERT_EQ(top<GoalScorersViewController>(), screen);
  EXPECT_EQ(screen->displayMode(), ScorerRules::kGoals);
  ASSERT_EQ(screen->rows().size(), 3u);
  std::vector<std::string> ranks;
  for (const ScorerRules::Row& row : screen->rows()) ranks.push_back(row.rankVisible ? row.rank : "");
  EXPECT_EQ(ranks, (std::vector<std::string>{"1st", "", "3rd"}));
}

// The screens name their league and clubs by place and uuid: a new career
// under them leaves nothing dangling, and they show the new world.
TEST_F(LeagueScreensTest, TheScreensFollowACareerThatReplacedTheirs) {
  ASSERT_NO_FATAL_FAILURE(playWeeks(2));
  auto* table = open<SuperLeagueViewController>(GameViewFactory::superLeagueView(middleLeague()));
  ASSERT_NE(table, nullptr);
  press(table, "btnTopScorers");
  auto* scorers = top<GoalScorersViewController>();
  ASSERT_NE(scorers, nullptr);

  ASSERT_NO_FATAL_FAILURE(startCareer());
  press(scorers, "btnAssists");
  EXPECT_TRUE(scorers->rows().empty()) << "a new season has no assists";
  back();
  click(table, "btnHome");
  EXPECT_EQ(table->displayedLeague(), userLeague());
  EXPECT_EQ(title(table), userLeague()->name());
  EXPECT_EQ(table->leagueStanding().front().played, "0");
  click(table, "btnLeagueUp");
  EXPECT_EQ(table->displayedLeague(), userLeague()->getPromoteLeague());
}

// The league's scorers and assisters in the smallest window, which is also
// the default window on a common screen, where the club's column beside the
// counts is narrowest: in the wider Cyrillic and CJK faces and in Turkish
// the longest club names and players' names show whole, a long club name on
// two lines.
TEST_F(LeagueScreensTest, LongNamesInTheScorersListShowWhole) {
  const std::vector<std::string> clubs = {"Loxhempton-on-Leen United", "Borussie Bad Sonnenkirchen",
                                          "Unión Ciezodema de la Vega", "Nether Heverbrook Rovers",
                                          "Kırklareli Gençlerbirliği", "Drumgervie Bay Athletic"};
  SuperLeague& league = *userLeague();
  clearLeagueStats(league);
  std::vector<Team*> renamed;
  for (Team* club : league.getTeams())
    if (club != &userClub() && renamed.size() < clubs.size()) renamed.push_back(club);
  ASSERT_EQ(renamed.size(), clubs.size());
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    renamed[i]->setName(clubs[i]);
    FootyPlayer* scorer = renamed[i]->getPlayers().front();
    scorer->setName(i % 2 ? "Epameinondas" : "Mawihmingthanga", i % 2 ? "Papaconstantinou" : "Ramachandran");
    scorer->setStatGoalsSuperLeague(static_cast<std::int16_t>(20 - i));
    scorer->setStatAssistsSuperLeague(static_cast<std::int16_t>(20 - i));
  }
  for (const auto& [language, tag] : {std::pair{GameLanguage::Russian, "ru"}, std::pair{GameLanguage::Japanese, "ja"},
                                      std::pair{GameLanguage::Turkish, "tr"}}) {
    SCOPED_TRACE(tag);
    LanguageHelper::setLanguage(language);
    auto* scorers = open<GoalScorersViewController>(GameViewFactory::goalScorersView(nullptr, &league));
    ASSERT_NE(scorers, nullptr);
    ASSERT_EQ(scorers->rows().size(), clubs.size());
    shoot(&window, std::string("league_scorers_long_names_") + tag);
    press(scorers, "btnAssists");
    shoot(&window, std::string("league_assists_long_names_") + tag);
    back();
  }
}

// What the player sees, in English and in Korean, part way into a season:
// the user's table, the top tier's, the money, the league's fixtures,
// scorers and assisters, and the user's club's own fixtures and scorers, each
// screen made in its language as the game makes it.
TEST_F(LeagueScreensTest, ScreenshotsInEnglishAndKorean) {
  ASSERT_NO_FATAL_FAILURE(playWeeks(6));
  for (const auto& [language, tag] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Korean, "ko"}}) {
    LanguageHelper::setLanguage(language);
    const std::string suffix = std::string("_") + tag;
    auto* table = open<SuperLeagueViewController>(GameViewFactory::superLeagueView(userLeague()));
    ASSERT_NE(table, nullptr);
    shoot(&window, "league_table" + suffix);
    press(table, "btnFinances");
    shoot(&window, "league_money" + suffix);
    click(table, "btnFinances");
    table->refreshLeague(topLeague(), false);
    shoot(&window, "league_table_top" + suffix);
    press(table, "btnFixtures");
    shoot(&window, "league_fixtures" + suffix);
    back();
    press(table, "btnTopScorers");
    auto* scorers = top<GoalScorersViewController>();
    ASSERT_NE(scorers, nullptr);
    shoot(&window, "league_scorers" + suffix);
    press(scorers, "btnAssists");
    shoot(&window, "league_assists" + suffix);
    back();
    back();

    const FixtureList own = FixtureEntry::getFixtures(hub().gameData().getFixturesForSuperLeague(*userLeague()),
                                                      &userClub());
    ASSERT_NE(open<FixturesViewController>(GameViewFactory::fixturesView(
                  own, userClub().name() + " " + LanguageHelper::get("Misc_Fixtures"))),
              nullptr);
    shoot(&window, "club_fixtures" + suffix);
    back();
    ASSERT_NE(open<GoalScorersViewController>(GameViewFactory::goalScorersView(&userClub(), userLeague())), nullptr);
    shoot(&window, "club_scorers" + suffix);
    back();
  }
}

}  // namespace
}  // namespace kelvray::ui
