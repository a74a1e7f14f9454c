/*
 * Checks the rules behind the league table, the fixture list and the scorers list without opening
 * a window: what goes into a row, how rows are ordered and where the lists stop. The career tests
 * set up a known state in the world, such as a finished league, results or goal counts, then pass
 * that data to the rules and compare the texts, colours, ranks and row numbers that come back.
 * Rows are built anew after a change to the world. The order inside a test matters, because later
 * checks build on results and counts set earlier in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "leagues/LeagueCareer.h"
#include "model/world/FootyPlayer.h"
#include "rules/common/Palette.h"
#include "rules/leagues/FixtureListRules.h"
#include "rules/leagues/LeagueTableRules.h"
#include "rules/leagues/ScorerRules.h"
#include "rules/common/SummaryCareer.h"

namespace kelvray::ui {
namespace {

using Style = LeagueTableRowStyle;

// Starts a new career for every test, since the tests finish leagues, book results and rename
// players. The helpers ask hub() on each call and store nothing.
class LeagueRulesTest : public testing::LeagueCareerTest {
 protected:
  // A fatal failure inside startCareer() ends just that function. The macro ends SetUp as well,
  // and GoogleTest then skips the test body, which would otherwise run on a career that is not
  // there.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(startCareer()); }
  static const GameData& world() { return hub().gameData(); }
  // Dereferences the league without a check, so it suits only tests whose club plays in one.
  static SuperLeague& userLeague() { return *summary_career::userLeague(hub()); }
};

// ---- League table ----

// Each tier finished with the user's club fourth, every match won 1-0 by the
// club placed higher: the counts follow from that, the marks from the
// tier's three up and three down (none up from the top, none down from the
// bottom), the money from the bundled economy.
TEST_F(LeagueRulesTest, TablesOfEveryTierCarryTheirMarksCountsAndMoney) {
  // Per row: L leader, P promotion, R relegation, o and e the plain odd and
  // even rows.
  struct Tier {
    SuperLeague* league;
    // One letter per row, the leader first, so the string needs 20 letters. Odd and even count
    // from row 0: in the top tier row 1 is o and row 2 is e.
    const char* marks;
    // One amount for the whole tier: unlike the merit money it does not depend on the place.
    const char* tvMoney;
    // The merit money of the first, fourth and last places.
    std::array<const char*, 3> merit;
  };
  const Tier cases[] = {
      {topLeague(),
       "LoeoeoeoeoeoeoeoeRRR",
       "\u00a320,000,000",
       {"\u00a326,000,000", "\u00a322,000,000", "\u00a33,700,000"}},
      {middleLeague(),
       "LPPoeoeoeoeoeoeoeRRR",
       "\u00a37,400,000",
       {"\u00a39,700,000", "\u00a38,400,000", "\u00a31,400,000"}},
      {bottomLeague(), "LPPoeoeoeoeoeoeoeoeo", "\u00a39,200", {"\u00a311,000", "\u00a310,000", "\u00a31,700"}},
  };
  // Written out in full because the endings are irregular: 1st, 2nd and 3rd, but 11th, 12th and
  // 13th.
  const char* const places[] = {"1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",  "10th",
                                "11th", "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th", "20th"};
  // Looked up with at(), which throws on a letter that has no entry here, so a mistyped mark
  // cannot pass as colour 0.
  const std::map<char, std::uint32_t> marks = {{'L', Style::kLeader},     {'P', Style::kPromotion},
                                               {'R', Style::kRelegation}, {'o', Style::kRowOdd},
                                               {'e', Style::kRowEven}};
  for (const Tier& tier : cases) {
    ASSERT_NE(tier.league, nullptr);
    SCOPED_TRACE(tier.league->name());
    // The place counts from zero: 3 is the fourth place, and the same index finds the user's row
    // below.
    finishAsUser(*tier.league, 3);
    const std::vector<LeagueTableRules::Row> rows =
        LeagueTableRules::rows(tier.league, world(), hub().userTeamUuid());
    // Has to be an ASSERT: the loop and the merit checks index up to row 19 and would read past
    // the end of a shorter table.
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(LeagueTableRules::userRow(rows, hub().userTeamUuid()), 3);
    EXPECT_EQ(rows[3].teamUuid, hub().userTeamUuid());

    for (int r = 0; r < 20; ++r) {
      const LeagueTableRules::Row& row = rows[static_cast<std::size_t>(r)];
      SCOPED_TRACE("row " + std::to_string(r));
      // Beat the 19 - r clubs below twice, lost to the r above twice.
      const int won = 2 * (19 - r), lost = 2 * r;
      EXPECT_EQ(row.position, places[r]);
      EXPECT_EQ(row.name, " " + hub().getTeamWithUUID(row.teamUuid)->name());
      // 19 opponents, each met twice.
      EXPECT_EQ(row.played, "38");
      EXPECT_EQ(row.won + "/" + row.drawn + "/" + row.lost, std::to_string(won) + "/0/" + std::to_string(lost));
      EXPECT_EQ(row.goalsFor + ":" + row.goalsAgainst, std::to_string(won) + ":" + std::to_string(lost));
      // Every match ends 1-0, so goals equal wins and losses: 2 * (19 - r) - 2 * r = 38 - 4 * r.
      // The user's row 3 has 32 wins and 6 losses, goals 32:6 and a difference of 26.
      EXPECT_EQ(row.goalDifference, std::to_string(38 - 4 * r));
      // Three points for each of the 2 * (19 - r) wins: 96 for row 3.
      EXPECT_EQ(row.points, std::to_string(6 * (19 - r)));
      // Only wins and losses; the leader won all, the last lost all.
      const char* only = r == 0 ? "W" : r == 19 ? "L" : nullptr;
      // The conditional binds more loosely than ||, so the middle rows accept W or L. A draw or an
      // unfilled "-" box fails in any row.
      for (const LeagueTableRules::FormBox& box : row.form)
        EXPECT_TRUE(only ? box.text == only : box.text == "W" || box.text == "L") << box.text;
      // The user's club stands out by its text alone. Its background still follows the marks,
      // which give row 3 the plain odd colour in all three tiers.
      EXPECT_EQ(row.textColour, r == 3 ? palette::kUserClub : palette::kText);
      EXPECT_EQ(row.background, marks.at(tier.marks[r]));
      EXPECT_EQ(row.tvMoney, tier.tvMoney);
    }
    EXPECT_EQ(rows[0].meritMoney, tier.merit[0]);
    EXPECT_EQ(rows[3].meritMoney, tier.merit[1]);
    EXPECT_EQ(rows[19].meritMoney, tier.merit[2]);
  }
}

// With no league the rules take nullptr and return empty results. userRow() answers 0 for a club
// it does not find, so a 0 does not prove that the club is in the table.
TEST_F(LeagueRulesTest, AClubWithoutALeagueHasAnEmptyTable) {
  const std::vector<LeagueTableRules::Row> rows = LeagueTableRules::rows(nullptr, world(), hub().userTeamUuid());
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(LeagueTableRules::userRow(rows, hub().userTeamUuid()), 0);
  const LeagueTableRules::Step step = LeagueTableRules::step(nullptr, 1);
  EXPECT_FALSE(step.moved);
  EXPECT_EQ(step.league, nullptr);
  EXPECT_EQ(step.sound, SoundEffect::Error);
}

// Needs no career, hence TEST and not TEST_F. A form has five boxes: the unknown letter x and the
// missing fifth result both become "-" with colour 0.
TEST(LeagueFormTest, ResultsBecomeBoxesOldestFirst) {
  const LeagueTableRules::Form form = LeagueTableRules::formBoxes("WDLx");
  const LeagueTableRules::Form expected = {{{"W", palette::kFormWin},
                                            {"D", palette::kFormDraw},
                                            {"L", palette::kFormLoss},
                                            {"-", 0},
                                            {"-", 0}}};
  EXPECT_EQ(form, expected);
  // Pins the colour values themselves. The comparison above uses the palette's own constants and
  // would follow any change to them.
  EXPECT_EQ(palette::kFormWin, 0x00B33CFFu);
  EXPECT_EQ(palette::kFormLoss, 0xE60000FFu);
}

// Up and down the pyramid from its top, the tier above the bottom and the
// bottom, one tier and ten at a time.
TEST_F(LeagueRulesTest, TheChevronsWalkThePyramidAsFarAsItGoes) {
  SuperLeague* top = topLeague();
  SuperLeague* bottom = bottomLeague();
  SuperLeague* secondLast = bottom->getPromoteLeague();
  // The cases below follow links from this league, so it must exist. Were it also the top, a step
  // up from it would be refused and the expected Counter sound would be wrong.
  ASSERT_NE(secondLast, nullptr);
  ASSERT_NE(secondLast, top) << "the bundled pyramid has at least three tiers";
  // Follows the links one tier at a time, as an independent check on step(). Past either end it
  // returns nullptr, so the cases cap the number of steps.
  const auto walk = [](SuperLeague* league, int steps, bool up) {
    for (int i = 0; i < steps && league; ++i) league = up ? league->getPromoteLeague() : league->getReleagteLeague();
    return league;
  };
  // Counts the top itself, then one more for each link down. With 5 tiers the top has 4 steps
  // below it and the second last has 3 above it, hence tiers - 1 and tiers - 2.
  int tiers = 1;
  for (SuperLeague* at = top; at->getReleagteLeague(); at = at->getReleagteLeague()) ++tiers;
  struct Case {
    SuperLeague* from;
    // Positive counts go up the pyramid, negative ones down.
    int count;
    SuperLeague* reached;
    SoundEffect sound;
  };
  // A move that is cut short still counts as a move: ten down from the second last tier lands on
  // the bottom with the Counter sound. The Error sound is for a step that cannot leave its league.
  const std::vector<Case> cases = {
      {top, 1, top, SoundEffect::Error},
      {top, 10, top, SoundEffect::Error},
      {top, -1, top->getReleagteLeague(), SoundEffect::Counter},
      {top, -10, walk(top, std::min(10, tiers - 1), false), SoundEffect::Counter},
      {secondLast, 1, secondLast->getPromoteLeague(), SoundEffect::Counter},
      {secondLast, 10, walk(secondLast, std::min(10, tiers - 2), true), SoundEffect::Counter},
      {secondLast, -1, bottom, SoundEffect::Counter},
      {secondLast, -10, bottom, SoundEffect::Counter},
      {bottom, 1, secondLast, SoundEffect::Counter},
      {bottom, -1, bottom, SoundEffect::Error},
      {bottom, -10, bottom, SoundEffect::Error},
      // Nobody asks for none: it walks down one.
      {top, 0, top->getReleagteLeague(), SoundEffect::Counter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from->name() + " by " + std::to_string(c.count));
    const LeagueTableRules::Step step = LeagueTableRules::step(c.from, c.count);
    EXPECT_EQ(step.league, c.reached);
    EXPECT_EQ(step.sound, c.sound);
    EXPECT_EQ(step.moved, c.sound == SoundEffect::Counter);
  }
}

// ---- Fixtures ----

TEST_F(LeagueRulesTest, FixturesAreGroupedByMatchdayAndOpenAtTheNextToPlay) {
  SuperLeague& league = userLeague();
  FixtureList all = world().getFixturesForSuperLeague(league);
  ASSERT_FALSE(all.empty());
  // Handed over in any order, they come back by week.
  std::reverse(all.begin(), all.end());
  const FixtureList sorted = FixtureListRules::sortedFixtures(all);
  std::set<int> weeks;
  int headers = 0;
  for (std::size_t r = 0; r < sorted.size(); ++r) {
    if (r > 0) {
      EXPECT_LE(sorted[r - 1]->getWeekNo(), sorted[r]->getWeekNo());
    }
    weeks.insert(sorted[r]->getWeekNo());
    headers += FixtureListRules::isHeaderRequired(sorted, static_cast<int>(r)) ? 1 : 0;
  }
  // Within one league a new group starts only where the week changes, so there are as many headers
  // as distinct weeks.
  EXPECT_EQ(headers, static_cast<int>(weeks.size()));

  const std::vector<FixtureListRules::Row> rows = FixtureListRules::rows(sorted, world(), hub().userTeamUuid());
  // A header belongs to the first fixture row of its group and takes no row of its own, so one
  // index fits both rows and sorted.
  ASSERT_EQ(rows.size(), sorted.size());
  EXPECT_EQ(rows[0].headerText,
            league.name() + " - " + LanguageHelper::get("Misc_Game") + " " +
                std::to_string(sorted[0]->getWeekNo() + 1));
  EXPECT_EQ(rows[0].score, "v");
  EXPECT_EQ(rows[0].scoreColour, FixtureListRules::kUnplayedScoreColour);
  EXPECT_EQ(rows[0].background, palette::kRowEven);
  EXPECT_EQ(rows[1].background, palette::kRowOdd);
  for (const FixtureListRules::Row& row : rows) {
    // Compares two conditions, so it fails both when the user's club lacks its colour and when
    // another club has it.
    EXPECT_EQ(row.homeColour == FixtureListRules::kUserNameColour, row.homeUuid == hub().userTeamUuid());
    EXPECT_EQ(row.awayColour == FixtureListRules::kUserNameColour, row.awayUuid == hub().userTeamUuid());
  }

  // One club's fixtures: a new matchday on every row.
  const FixtureList own = FixtureListRules::sortedFixtures(FixtureEntry::getFixtures(sorted, &userClub()));
  // The first row has a header in any case, so a single fixture would prove nothing.
  ASSERT_GE(own.size(), 2u);
  for (int r = 0; r < static_cast<int>(own.size()); ++r) EXPECT_TRUE(FixtureListRules::isHeaderRequired(own, r));

  // The next to play: the first, then past the played ones, the last once
  // all are played, and nowhere in an empty list.
  EXPECT_EQ(FixtureListRules::nextFixturesRow(sorted), 0);
  // The list is sorted by week, so the size of the first week is also the index of the second
  // week's first row. With 10 matches, rows 0 to 9 get a result and row 10 is next.
  const int firstWeek = static_cast<int>(std::count_if(sorted.begin(), sorted.end(), [&](const FixturePtr& f) {
    return f->getWeekNo() == sorted[0]->getWeekNo();
  }));
  for (int r = 0; r < firstWeek; ++r) sorted[static_cast<std::size_t>(r)]->setResult(2, 1);
  EXPECT_EQ(FixtureListRules::nextFixturesRow(sorted), firstWeek);
  const std::vector<FixtureListRules::Row> played = FixtureListRules::rows(sorted, world(), hub().userTeamUuid());
  EXPECT_EQ(played[0].score, "2 - 1");
  EXPECT_EQ(played[0].scoreColour, FixtureListRules::kPlayedScoreColour);
  // Goalless on purpose: 0-0 counts as played. With nothing left to play the answer is the last
  // row, not one past it.
  for (const FixturePtr& fixture : sorted) fixture->setResult(0, 0);
  EXPECT_EQ(FixtureListRules::nextFixturesRow(sorted), static_cast<int>(sorted.size()) - 1);
  // Callers must check for -1 before they use the answer as an index.
  EXPECT_EQ(FixtureListRules::nextFixturesRow({}), -1);
}

// Another competition in the same week opens its own group, and a fixture
// no league names is headed by its matchday alone.
TEST_F(LeagueRulesTest, AnotherCompetitionInTheWeekOpensItsOwnGroup) {
  const std::vector<int> clubs = userLeague().teamUUIDs();
  // Builds fixtures that are not added to the world. The two numbers are places in clubs, and the
  // calls below use 0 to 7 once each, so the league needs at least eight clubs.
  const auto fixture = [&](std::uint64_t type, int week, int home, int away) {
    return std::make_shared<FixtureEntry>(type, week, clubs[static_cast<std::size_t>(home)],
                                          clubs[static_cast<std::size_t>(away)]);
  };
  const FixtureList sorted = FixtureListRules::sortedFixtures(
      {fixture(1, 4, 4, 5), fixture(0, 4, 0, 1), fixture(0, 4, 2, 3), fixture(0, 3, 6, 7)});
  std::vector<std::pair<int, std::uint64_t>> order;
  for (const FixturePtr& f : sorted) order.emplace_back(f->getWeekNo(), f->fixtureType());
  // Sorted by week, then by type within the week, which keeps each competition's fixtures together
  // although type 1 was handed over first.
  EXPECT_EQ(order, (std::vector<std::pair<int, std::uint64_t>>{{3, 0}, {4, 0}, {4, 0}, {4, 1}}));
  std::vector<bool> headers;
  for (int r = 0; r < 4; ++r) headers.push_back(FixtureListRules::isHeaderRequired(sorted, r));
  // The headers come from the first row, the change from week 3 to 4, and the change from type 0
  // to 1. The third row shares both week and type with the one before.
  EXPECT_EQ(headers, (std::vector<bool>{true, true, false, true}));
  // Weeks count from zero and matchdays from one, so week 4 reads as 5.
  EXPECT_EQ(FixtureListRules::headerText(*sorted[3]), LanguageHelper::get("Misc_Game") + " 5");
}

// The side that did not win fades, its badge more than its name; the user's
// club's name never fades.
TEST_F(LeagueRulesTest, ResultsFadeTheSidesThatDidNotWin) {
  const std::vector<int> clubs = userLeague().teamUUIDs();
  const int user = hub().userTeamUuid();
  // Drawn from separate pairs, 0 or 1 here and 2 or 3 for the third, so neither is the user and
  // the two always differ.
  const int other = clubs[0] == user ? clubs[1] : clubs[0];
  const int third = clubs[2] == user ? clubs[3] : clubs[2];
  using A = FixtureListRules::Alphas;
  // The order is home name, home badge, away name, away badge.
  const A all{1, 1, 1, 1};
  const A homeWon{1, 1, 0.3f, 0.2f};
  const A awayWon{0.3f, 0.2f, 1, 1};
  const A drawn{0.3f, 0.2f, 0.3f, 0.2f};
  struct Case {
    const char* name;
    // Goals of -1 leave the fixture without a result.
    int home, away, homeGoals, awayGoals;
    A alphas;
  };
  const std::vector<Case> cases = {
      {"unplayed", other, third, -1, -1, all},
      {"home win", other, third, 2, 0, homeWon},
      {"away win", other, third, 0, 1, awayWon},
      {"draw", other, third, 1, 1, drawn},
      {"user lost at home", user, third, 0, 3, {1, 0.2f, 1, 1}},
      {"user drew away", other, user, 2, 2, {0.3f, 0.2f, 1, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureEntry fixture(FixtureEntry::kLeagueFixture, 0, c.home, c.away);
    if (c.homeGoals >= 0) fixture.setResult(c.homeGoals, c.awayGoals);
    EXPECT_EQ(FixtureListRules::alphas(fixture, user), c.alphas);
  }
}

// ---- Scorers ----

TEST_F(LeagueRulesTest, ScorersAreRankedWithLevelPlayersSharingARank) {
  SuperLeague& league = userLeague();
  // Clears the whole league first, so that the counts set below are the only ones and the lists
  // can be compared exactly.
  clearLeagueStats(league);
  Team& own = userClub();
  Team* rival = nullptr;
  // Any other club would do; without a break the loop keeps the last one.
  for (Team* club : league.getTeams())
    if (club != &own) rival = club;
  ASSERT_NE(rival, nullptr);
  const std::vector<FootyPlayer*> squad = own.getPlayers();
  ASSERT_GE(squad.size(), 4u);
  // Two on 9 (Zed before Adams in the squad, so the surname decides), one on
  // 7, one who only made goals.
  squad[0]->setName("Ola", "Zed");
  squad[0]->setStatGoalsSuperLeague(9);
  squad[1]->setStatGoalsSuperLeague(7);
  squad[1]->setStatAssistsSuperLeague(4);
  squad[2]->setName("Per", "Adams");
  squad[2]->setStatGoalsSuperLeague(9);
  squad[3]->setStatAssistsSuperLeague(2);
  FootyPlayer* away = rival->getPlayers().front();
  away->setStatGoalsSuperLeague(8);

  const std::vector<FootyPlayer*> clubOnly =
      ScorerRules::getSuitablePlayers(ScorerRules::kGoals, ScorerRules::clubs(&own, &league));
  // The player with assists but no goals is left out.
  EXPECT_EQ(clubOnly, (std::vector<FootyPlayer*>{squad[2], squad[0], squad[1]}));
  const std::vector<ScorerRules::Row> rows = ScorerRules::rows(clubOnly, ScorerRules::kGoals, own.uuid());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].rank, "1st");
  EXPECT_TRUE(rows[0].rankVisible);
  // Level with the row above, so the rank is hidden. The next player is 3rd and not 2nd, because
  // ranks follow the place in the list.
  EXPECT_FALSE(rows[1].rankVisible);
  EXPECT_EQ(rows[2].rank, "3rd");
  EXPECT_TRUE(rows[2].rankVisible);
  EXPECT_EQ(rows[0].name, "Per Adams");
  EXPECT_EQ(rows[0].goals, "9");
  // No assists show as a faded dash, not as 0.
  EXPECT_EQ(rows[0].assists, "-");
  EXPECT_FLOAT_EQ(rows[0].assistsAlpha, 0.6f);
  EXPECT_EQ(rows[2].assists, "4");
  EXPECT_FLOAT_EQ(rows[2].assistsAlpha, 1.0f);
  EXPECT_EQ(rows[0].textColour, palette::kUserClub);
  EXPECT_EQ(rows[0].clubColour, palette::kUserClub);
  EXPECT_EQ(rows[0].clubName, own.name());
  EXPECT_EQ(rows[0].role, Helper::positionToStringShort(static_cast<int>(squad[2]->role())).value());
  EXPECT_EQ(rows[1].background, palette::kRowOdd);

  // The league: the rival's 8 slots in between, in the rival's colours.
  const std::vector<FootyPlayer*> leagueWide =
      ScorerRules::getSuitablePlayers(ScorerRules::kGoals, ScorerRules::clubs(nullptr, &league));
  EXPECT_EQ(leagueWide, (std::vector<FootyPlayer*>{squad[2], squad[0], away, squad[1]}));
  const std::vector<ScorerRules::Row> leagueRows = ScorerRules::rows(leagueWide, ScorerRules::kGoals, own.uuid());
  // Ranks depend on the list handed in: the rival's 8 goals take 3rd, which the user's player on 7
  // held in the club's own list.
  EXPECT_EQ(leagueRows[2].rank, "3rd");
  EXPECT_TRUE(leagueRows[2].rankVisible);
  EXPECT_EQ(leagueRows[2].textColour, ScorerRules::kText);
  EXPECT_EQ(leagueRows[2].clubColour, ScorerRules::kClubText);

  // Assists list the makers only; a mode the screen lacks lists nobody.
  EXPECT_EQ(ScorerRules::getSuitablePlayers(ScorerRules::kAssists, ScorerRules::clubs(nullptr, &league)),
            (std::vector<FootyPlayer*>{squad[1], squad[3]}));
  EXPECT_TRUE(ScorerRules::getSuitablePlayers(2, ScorerRules::clubs(nullptr, &league)).empty());
  // A given club wins over the league: just the rival's one scorer is listed.
  EXPECT_TRUE(ScorerRules::getSuitablePlayers(ScorerRules::kGoals, ScorerRules::clubs(rival, &league)).size() == 1);
  EXPECT_TRUE(ScorerRules::clubs(nullptr, nullptr).empty());
}

// The expected titles are English words, so the current language must be English. Without a name
// the title has no leading space.
TEST_F(LeagueRulesTest, ScorerTitlesNameTheClubOrTheLeague) {
  EXPECT_EQ(ScorerRules::title("Harbour Town", ScorerRules::kGoals), "Harbour Town Scorers");
  EXPECT_EQ(ScorerRules::title("Super League 3", ScorerRules::kAssists), "Super League 3 Assists");
  EXPECT_EQ(ScorerRules::title("", ScorerRules::kGoals), "Scorers");
}

}  // namespace
}  // namespace kelvray::ui
