/*
 * Exercises fixtures as text, the season draw, the lookup by week, the league table and the
 * archiving of a league. Table tests build fixtures by hand with fixture(), give them to an
 * AbstractLeague through setLeagueFixtures and compare its answers with orders worked out
 * beforehand. Where uuids must become clubs, a FakeWorld has to be alive, because it installs
 * itself as the career they are looked up in. Draws that depend on chance run under a
 * ScopedPlatform whose seed is set first.
 */
#include <gtest/gtest.h>

#include "support/ConsoleLog.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/world/AbstractLeague.h"
#include "model/world/FakeWorld.h"
#include "model/world/FixtureEntry.h"
#include "model/world/FixtureGenerator.h"
#include "model/world/LeagueEntry.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "platform/KeyedArchive.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using testing::FakeWorld;

using testing::ConsoleLog;

// Builds a league fixture, played or not. With the default -1 for the home goals setResult is not
// called, so the entry stays unplayed and the away goals passed in are ignored.
FixturePtr fixture(int week, int home, int away, int homeGoals = -1, int awayGoals = -1) {
  auto entry = std::make_shared<FixtureEntry>(FixtureEntry::kLeagueFixture, week, home, away);
  if (homeGoals >= 0) entry->setResult(homeGoals, awayGoals);
  return entry;
}

std::vector<int> uuidsOf(const std::vector<LeagueEntry>& rows) {
  std::vector<int> uuids;
  for (const LeagueEntry& row : rows) uuids.push_back(row.leagueTeamUUID());
  return uuids;
}

std::vector<int> uuidsOf(const std::vector<Team*>& clubs) {
  std::vector<int> uuids;
  for (const Team* club : clubs) uuids.push_back(club->uuid());
  return uuids;
}

// ---- One fixture ----

TEST(FixturesTest, ClassStringsWriteNoGoalsAsAnEmptyFieldAndReadBack) {
  // The six fields are type, home uuid, away uuid, home goals, away goals and week. A side that
  // scored nothing gets an empty field, while an unplayed match writes -1 twice, so 2-0 in week 5
  // gives "0|3|17|2||5". Mixing up the two would turn unplayed matches into 0-0 draws.
  struct Case {
    int homeGoals, awayGoals;
    const char* text;
  } cases[] = {
      {-1, -1, "0|3|17|-1|-1|5"}, {2, 0, "0|3|17|2||5"},      {0, 0, "0|3|17|||5"},
      {0, 3, "0|3|17||3|5"},      {11, 10, "0|3|17|11|10|5"},
  };
  for (const auto& c : cases) {
    const FixturePtr written = fixture(5, 3, 17, c.homeGoals, c.awayGoals);
    EXPECT_EQ(written->toClassString(), c.text);

    FixtureEntry read;
    ASSERT_TRUE(read.fromClassString(c.text)) << c.text;
    EXPECT_EQ(read.fixtureType(), 0u);
    EXPECT_EQ(read.getHomeTeamUUID(), 3);
    EXPECT_EQ(read.getAwayTeamUUID(), 17);
    EXPECT_EQ(read.getHomeGoals(), c.homeGoals) << c.text;
    EXPECT_EQ(read.getAwayGoals(), c.awayGoals) << c.text;
    EXPECT_EQ(read.getWeekNo(), 5);
    EXPECT_EQ(read.isPlayed(), c.homeGoals >= 0) << c.text;
  }
}

// The number of fields decides whether a text is accepted: "0|3|17||" and "0|3|17|1|1" each split
// into five and are refused.
TEST(FixturesTest, AClassStringWithoutSixFieldsIsNotAFixture) {
  for (const char* text : {"", "0|3|17||", "0|3|17|1|1"}) {
    FixtureEntry read;
    EXPECT_FALSE(read.fromClassString(text)) << '"' << text << '"';
  }
  // Six fields are enough even when their content is no number: the x and the missing week both
  // read as 0.
  FixtureEntry read;
  EXPECT_TRUE(read.fromClassString("0|3|17||x|"));
  EXPECT_EQ(read.getAwayGoals(), 0);
  EXPECT_EQ(read.getWeekNo(), 0);

  std::string error;
  const auto back =
      platform::unarchiveObject<FixtureEntry>(platform::KeyedArchiver::archivedData(*fixture(5, 3, 17, 0, 0)),
                                              {"FixtureEntry", platform::archive_class::kString}, &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->toClassString(), "0|3|17|||5");
}

TEST(FixturesTest, AFixtureListKeepsItsOrderThroughSaving) {
  const FixtureList fixtures = {fixture(0, 3, 17, 2, 0), fixture(0, 4, 9), fixture(1, 17, 4, 0, 0)};
  const std::string text = FixtureEntry::fixturesToSave(fixtures);
  EXPECT_EQ(text, "0|3|17|2||0<>0|4|9|-1|-1|0<>0|17|4|||1<>");

  const auto back = FixtureEntry::fixturesFromSave(text);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ((*back)[i]->toClassString(), fixtures[i]->toClassString());

  EXPECT_EQ(FixtureEntry::fixturesToSave({}), "");
  ASSERT_TRUE(FixtureEntry::fixturesFromSave("").has_value());
  EXPECT_TRUE(FixtureEntry::fixturesFromSave("")->empty());
  // One record with too few fields refuses the whole list, including the good fixture before it,
  // so a caller does not get a season with matches silently missing.
  EXPECT_FALSE(FixtureEntry::fixturesFromSave("0|3|17|2||0<>broken<>").has_value());
}

TEST(FixturesTest, ResultsFromEachSide) {
  // Results are coded from the asking club's side: 0 for a loss, 1 for a draw, 2 for a win. An
  // unplayed fixture also answers 1 to both clubs, with no winner and scores of 0, so isDraw or
  // isPlayed is needed to tell it from a real draw.
  struct Case {
    int homeGoals, awayGoals;
    int winner, loser, winnerScore, loserScore;
    int homeResult, awayResult;
    bool draw;
  } cases[] = {
      {-1, -1, -1, -1, 0, 0, 1, 1, false},  // unplayed
      {2, 1, 3, 17, 2, 1, 0, 2, false},
      {0, 3, 17, 3, 3, 0, 2, 0, false},
      {1, 1, -1, -1, 0, 0, 1, 1, true},
  };
  FakeWorld world;
  for (int i = 0; i < 18; ++i) world.addTeam("Club " + std::to_string(i));
  for (const auto& c : cases) {
    const FixturePtr f = fixture(5, 3, 17, c.homeGoals, c.awayGoals);
    const std::string what = f->toClassString();
    EXPECT_EQ(f->getWinnerTeamUUID(), c.winner) << what;
    EXPECT_EQ(f->getLoserTeamUUID(), c.loser) << what;
    EXPECT_EQ(f->getWinnerTeam(), c.winner < 0 ? nullptr : world.teams[static_cast<std::size_t>(c.winner)].get());
    EXPECT_EQ(f->getWinnerScore(), c.winnerScore) << what;
    EXPECT_EQ(f->getLoserScore(), c.loserScore) << what;
    EXPECT_EQ(f->getWinnerScoreStr(), std::to_string(c.winnerScore)) << what;
    EXPECT_EQ(f->getResultForTeamUUID(3), c.homeResult) << what;
    EXPECT_EQ(f->getResultForTeamUUID(17), c.awayResult) << what;
    // Club 4 is on neither side. It gets the neutral result 1 and 0 goals, even for the unplayed
    // fixture, where the two clubs involved answer -1 goals.
    EXPECT_EQ(f->getResultForTeamUUID(4), 1) << what;
    EXPECT_EQ(f->getGoalsForTeamUUID(3), c.homeGoals) << what;
    EXPECT_EQ(f->getGoalsForTeamUUID(17), c.awayGoals) << what;
    EXPECT_EQ(f->getGoalsForTeamUUID(4), 0) << what;
    EXPECT_EQ(f->isDraw(), c.draw) << what;
  }
}

TEST(FixturesTest, GoalsAreAddedToTheClubsSideAndTheUsersMatchIsFound) {
  FakeWorld world;
  Team& home = world.addTeam("Home");
  Team& away = world.addTeam("Away");
  Team& other = world.addTeam("Other");
  AbstractLeague league("Super League 2", {0, 1}, 3, 3, 2, 0, {});
  home.setLeague(&league);

  FixtureEntry f(0, 5, home.uuid(), away.uuid());
  // The 0-0 result makes the fixture played before goals are added. The away club then gets 2 and
  // the home club 1, the 5 for the uninvolved club are dropped, and one away goal is taken back,
  // which leaves 1-1.
  f.setResult(0, 0);
  f.addGoals(away, 2);
  f.addGoals(home, 1);
  f.addGoals(other, 5);
  f.removeGoals(away, 1);
  EXPECT_EQ(f.toClassString(), "0|0|1|1|1|5");
  f.reset();
  EXPECT_FALSE(f.isPlayed());

  EXPECT_EQ(f.getFixtureTitle(), std::optional<std::string>("Super League 2"));
  EXPECT_EQ(FixtureEntry(1, 5, home.uuid(), away.uuid()).getFixtureTitle(), std::nullopt);

  EXPECT_EQ(f.getUserTeam(), nullptr);
  EXPECT_FALSE(f.involvesUserTeam());
  world.userTeam = away.uuid();
  EXPECT_TRUE(f.involvesUserTeam());
  EXPECT_EQ(f.getUserTeam(), &away);
  EXPECT_EQ(f.getUserOpponent(), &home);
}

// ---- Season schedule ----

TEST(FixtureGeneratorTest, FourClubsMeetingTwiceInTheDrawnOrder) {
  // generateFixtures keeps the given club order, so no seed is needed and the weeks can be written
  // out. Four clubs take three weeks to meet once. Weeks 3 to 5 repeat weeks 0 to 2 with the
  // grounds swapped: "10 v 13" in week 0 returns as "13 v 10" in week 3.
  const auto fixtures = FixtureGenerator::generateFixtures(0, {10, 11, 12, 13}, 2);
  ASSERT_TRUE(fixtures.has_value());
  std::vector<std::string> weeks(6);
  for (const FixturePtr& f : *fixtures) {
    std::string& week = weeks[static_cast<std::size_t>(f->getWeekNo())];
    week += (week.empty() ? "" : ", ") + std::to_string(f->getHomeTeamUUID()) + " v " +
            std::to_string(f->getAwayTeamUUID());
  }
  EXPECT_EQ(weeks, (std::vector<std::string>{"10 v 13, 11 v 12", "13 v 11, 10 v 12", "12 v 13, 10 v 11",
                                             "13 v 10, 12 v 11", "11 v 13, 12 v 10", "13 v 12, 11 v 10"}));
}

TEST(FixtureGeneratorTest, ASeasonMeetsEveryClubOncePerCycleOncePerWeekHomeAndAwayBalanced) {
  testing::ScopedPlatform scoped;
  scoped.useSeededRandom(2024);
  std::vector<int> clubs;
  for (int i = 0; i < 20; ++i) clubs.push_back(100 + 3 * i);
  const std::vector<int> before = clubs;

  for (const int times : {1, 2, 3}) {
    const auto fixtures = FixtureGenerator::generateSeasonFixtures(0, clubs, times);
    ASSERT_TRUE(fixtures.has_value());
    EXPECT_EQ(clubs, before) << "the caller's list is not reordered";
    // Twenty clubs form 20 * 19 / 2 = 190 pairs, and each pair meets once per cycle.
    ASSERT_EQ(fixtures->size(), static_cast<std::size_t>(190 * times));

    std::map<std::pair<int, int>, int> meetings;  // unordered pair -> count
    std::map<std::pair<int, int>, int> ordered;   // (home, away) -> count
    std::map<int, std::set<int>> playedInWeek;
    std::map<int, int> homeGames;
    for (const FixturePtr& f : *fixtures) {
      const int home = f->getHomeTeamUUID();
      const int away = f->getAwayTeamUUID();
      ASSERT_NE(home, away);
      ++meetings[{std::min(home, away), std::max(home, away)}];
      ++ordered[{home, away}];
      ++homeGames[home];
      // insert reports false when the club is already in that week's set, which catches a club
      // drawn twice in one week.
      EXPECT_TRUE(playedInWeek[f->getWeekNo()].insert(home).second);
      EXPECT_TRUE(playedInWeek[f->getWeekNo()].insert(away).second);
      EXPECT_FALSE(f->isPlayed());
    }
    EXPECT_EQ(meetings.size(), 190u);
    for (const auto& [pair, count] : meetings) EXPECT_EQ(count, times);
    // A cycle fills 19 weeks with ten matches each, and the cycles follow one another without a
    // gap: three of them use weeks 0 to 56.
    EXPECT_EQ(playedInWeek.size(), static_cast<std::size_t>(19 * times));
    EXPECT_EQ(playedInWeek.begin()->first, 0);
    EXPECT_EQ(playedInWeek.rbegin()->first, 19 * times - 1);
    for (const auto& [week, playing] : playedInWeek) EXPECT_EQ(playing.size(), 20u) << "week " << week;

    // Exact home balance is checked for two cycles, where 38 games split into 19 at home and 19
    // away. After one or three cycles a club has 19 or 57 games, which cannot be halved.
    if (times == 2) {
      // Each pairing once at each club's ground, the return match exactly
      // one cycle later.
      for (const auto& [pair, count] : ordered) EXPECT_EQ(count, 1);
      for (const auto& [club, count] : homeGames) EXPECT_EQ(count, 19) << club;
      // Relies on the second cycle being listed in the same order as the first, so that fixtures i
      // and i + 190 are the two legs of one pairing.
      for (std::size_t i = 0; i < 190; ++i) {
        const FixtureEntry& first = *(*fixtures)[i];
        const FixtureEntry& second = *(*fixtures)[i + 190];
        EXPECT_EQ(second.getWeekNo(), first.getWeekNo() + 19);
        EXPECT_EQ(second.getHomeTeamUUID(), first.getAwayTeamUUID());
        EXPECT_EQ(second.getAwayTeamUUID(), first.getHomeTeamUUID());
      }
    }
  }
}

TEST(FixtureGeneratorTest, AnOddNumberOfClubsDrawsNothing) {
  testing::ScopedPlatform scoped;
  scoped.useSeededRandom(1);
  ConsoleLog log;
  // A week pairs off the whole league, which three clubs cannot do, so the draw answers nullopt
  // and prints a message. newSeason below then leaves its league without fixtures.
  EXPECT_FALSE(FixtureGenerator::generateFixtures(0, {1, 2, 3}, 2).has_value());
  EXPECT_EQ(log.lines, std::vector<std::string>{"League must contain even number of teams!!!"});

  AbstractLeague league("Odd", {1, 2, 3}, 0, 0, 2, 0, {});
  league.newSeason();
  EXPECT_TRUE(league.getAllFixtures().empty());
}

// ---- League: fixtures by week ----

TEST(LeagueTest, TheWeekIndexAnswersAsTheScanDoes) {
  testing::ScopedPlatform scoped;
  scoped.useSeededRandom(7);
  std::vector<int> clubs;
  for (int i = 0; i < 20; ++i) clubs.push_back(i);
  AbstractLeague league("Super League 1", clubs, 0, 3, 2, 0, {});
  league.newSeason();
  ASSERT_EQ(league.getAllFixtures().size(), 380u);
  // Play the first weeks, and a few fixtures of week 6 only.
  for (const FixturePtr& f : league.getAllFixtures())
    if (f->getWeekNo() < 5 || (f->getWeekNo() == 6 && f->getHomeTeamUUID() % 2 == 0)) f->setResult(1, 0);

  // Compares the league's lookup with a plain scan of the same list. The elements are shared
  // pointers, so both must return the very same fixtures in the same order. Weeks -1 and 38 to 40
  // lie outside the drawn season of weeks 0 to 37 and have to agree too.
  const auto agree = [](const AbstractLeague& l) {
    for (int week = -1; week <= 40; ++week) {
      for (const bool ignorePlayed : {false, true}) {
        EXPECT_EQ(l.getFixturesForWeekNo(week, ignorePlayed),
                  FixtureEntry::getFixtures(l.getAllFixtures(), week, ignorePlayed))
            << "week " << week << " ignorePlayed " << ignorePlayed;
      }
    }
  };
  agree(league);
  EXPECT_EQ(league.getFixturesForWeekNo(3, false).size(), 10u);
  EXPECT_TRUE(league.getFixturesForWeekNo(3, true).empty());
  EXPECT_EQ(league.getLeagueStartWeeklNo(), 0);
  EXPECT_EQ(league.getLastWeekNo(), league.getAllFixtures().back()->getWeekNo());
  EXPECT_EQ(league.getLastWeekNo(), 37);

  // A list taken out of week order is indexed all the same.
  league.setLeagueFixtures(
      {fixture(2, 0, 1), fixture(0, 2, 3), fixture(2, 4, 5, 1, 1), fixture(1, 6, 7), fixture(0, 8, 9)});
  agree(league);
  // The last week is taken from the last fixture in the list and not from the highest week: this
  // list contains week 2 but ends with week 0.
  EXPECT_EQ(league.getLastWeekNo(), 0);

  league.setLeagueFixtures({});
  agree(league);
  EXPECT_EQ(league.getLastWeekNo(), -1);
}

TEST(LeagueTest, EachSeasonReplacesTheDrawInWeekOrder) {
  testing::ScopedPlatform scoped;
  scoped.useSeededRandom(11);
  AbstractLeague league("L", {5, 6, 7, 8, 9, 10}, 3, 3, 2, 0, {});
  league.newSeason();
  // This copy keeps the first season's fixtures alive. Without it a new fixture could be allocated
  // at an old address, and the pointer comparison at the end would prove nothing.
  const FixtureList first = league.getAllFixtures();
  ASSERT_EQ(first.size(), 30u);
  EXPECT_TRUE(std::is_sorted(first.begin(), first.end(),
                             [](const FixturePtr& a, const FixturePtr& b) { return a->getWeekNo() < b->getWeekNo(); }));
  EXPECT_EQ(league.teamUUIDs(), (std::vector<int>{5, 6, 7, 8, 9, 10}));
  league.newSeason();
  ASSERT_EQ(league.getAllFixtures().size(), 30u);
  EXPECT_NE(league.getAllFixtures().front(), first.front());
}

// ---- League: the table ----

class TableTest : public ::testing::Test {
 protected:
  // The names rise alphabetically with the uuids 0 to 4, so a tie broken by name puts the lower
  // uuid first. Echo, club 4, belongs to none of the leagues below and serves as the outsider.
  TableTest() {
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}) world.addTeam(name);
  }
  Team& club(int uuid) { return *world.teams[static_cast<std::size_t>(uuid)]; }

  FakeWorld world;
};

TEST_F(TableTest, TieBreaksOneAfterAnother) {
  enum { A, B, C, D };
  // The rules apply in the order of the cases. In the goal difference case A wins 2-0 and B 1-0,
  // so both have 3 points and +2 beats +1. Of the losers D stands at -1 and C at -2, which puts D
  // third.
  struct Case {
    const char* rule;
    std::vector<FixturePtr> results;
    std::vector<int> order;
  } cases[] = {
      {"points", {fixture(0, D, A, 0, 1), fixture(0, C, B, 0, 0)}, {A, B, C, D}},
      {"goal difference", {fixture(0, A, C, 2, 0), fixture(0, B, D, 1, 0)}, {A, B, D, C}},
      {"goals scored", {fixture(0, B, D, 2, 0), fixture(0, A, C, 3, 1)}, {A, B, C, D}},
      // A and B: 3 points, goals 1-1 each; A won once, B drew three times.
      {"wins",
       {fixture(0, B, C, 1, 1), fixture(0, A, D, 1, 0), fixture(1, B, D, 0, 0), fixture(1, C, A, 1, 0),
        fixture(2, D, B, 0, 0)},
       {C, A, B, D}},
      {"name", {}, {A, B, C, D}},
  };
  for (auto& c : cases) {
    // Listed in reverse so that the list order decides nothing.
    AbstractLeague league("L", {D, C, B, A}, 0, 0, 2, 0, {});
    league.setLeagueFixtures(c.results);
    EXPECT_EQ(uuidsOf(league.getLeagueStandings()), c.order) << c.rule;
  }
}

TEST_F(TableTest, RowsCountEveryPlayedResult) {
  AbstractLeague league("L", {0, 1, 2}, 0, 0, 2, 0, {});
  // Club 4 is in no row: only its opponent's row books the match.
  league.setLeagueFixtures({fixture(0, 0, 1, 3, 1), fixture(0, 2, 4, 2, 2), fixture(1, 1, 2, 0, 1), fixture(1, 4, 0)});
  const std::vector<LeagueEntry> table = league.getLeagueStandings();
  // Club 2 drew 2-2 with the outsider and won 1-0, which makes 4 points. Club 0 has 3 from one
  // win, as its second match is unplayed. Club 1 lost twice and conceded 3 + 1 = 4.
  ASSERT_EQ(uuidsOf(table), (std::vector<int>{2, 0, 1}));
  const LeagueEntry& row = table[0];
  EXPECT_EQ(std::vector<int>(
                {row.played(), row.won(), row.drawn(), row.lost(), row.goalsFor(), row.goalsAgainst(), row.points()}),
            std::vector<int>({2, 1, 1, 0, 3, 2, 4}));
  EXPECT_EQ(table[2].lost(), 2);
  EXPECT_EQ(table[2].goalsAgainst(), 4);

  // Positions count from 0, and -1 means that the club is not in this table.
  EXPECT_EQ(league.getLeaguePositionForTeam(club(2)), 0);
  EXPECT_EQ(league.getLeaguePositionForTeam(club(4)), -1);
  EXPECT_EQ(league.getLeagueEntryForTeam(club(4)), std::nullopt);
  EXPECT_EQ(league.getChampionTeam(), &club(2));
  EXPECT_EQ(uuidsOf(league.getTopXTeams(2)), (std::vector<int>{2, 0}));
  EXPECT_EQ(uuidsOf(league.getBottomXTeams(2)), (std::vector<int>{0, 1}));
  EXPECT_TRUE(league.getTopXTeams(0).empty());
  EXPECT_TRUE(league.getBottomXTeams(-1).empty());
}

TEST_F(TableTest, TheTableUpToAWeekStopsAtTheFirstLaterWeek) {
  AbstractLeague league("L", {0, 1, 2, 3}, 0, 0, 2, 0, {});
  league.setLeagueFixtures({fixture(0, 0, 1, 1, 0), fixture(0, 2, 3), fixture(1, 3, 2, 4, 0), fixture(2, 1, 0, 5, 0)});
  // The week limit is inclusive. After week 2 clubs 1 and 3 are level on 3 points and +4, and club
  // 1 leads by five goals scored to four. Club 0, first after week 0, drops to third with -4.
  const struct {
    int week;
    std::vector<int> order;
  } cases[] = {
      {0, {0, 2, 3, 1}},  // the unplayed week-0 fixture is passed over, nothing later counts
      {1, {3, 0, 1, 2}},
      {AbstractLeague::kWholeSeason, {1, 3, 0, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uuidsOf(league.getLeagueStandingsForWeekNo(c.week)), c.order) << "week " << c.week;
  }
  EXPECT_EQ(league.getLeaguePositionForTeam(club(0), 0), 0);
  EXPECT_EQ(league.getLeaguePositionForTeam(club(0)), 2);
}

TEST_F(TableTest, FormReadsTheLastFivePlayedResultsOldestFirst) {
  // Form has five characters, padded with dashes on the right. In the last case club 0 goes W, W,
  // D, L, W, D. Its unplayed week 4 fixture and the match between clubs 1 and 2 are passed over,
  // and the oldest win drops out, leaving WDLWD.
  const struct {
    std::vector<FixturePtr> fixtures;
    const char* form;
  } cases[] = {
      {{}, "-----"},
      {{fixture(0, 0, 1, 1, 0), fixture(1, 2, 0, 1, 0)}, "WL---"},
      {{fixture(0, 0, 1, 2, 0), fixture(1, 2, 0, 0, 1), fixture(2, 0, 3, 1, 1), fixture(3, 0, 1, 0, 2),
        fixture(4, 3, 0), fixture(4, 1, 0, 0, 3), fixture(5, 2, 0, 0, 0), fixture(6, 1, 2, 4, 4)},
       "WDLWD"},
  };
  for (const auto& c : cases) {
    AbstractLeague league("L", {0, 1, 2, 3}, 0, 0, 2, 0, {});
    league.setLeagueFixtures(c.fixtures);
    EXPECT_EQ(league.getFormForTeam(club(0)), c.form);
  }
}

TEST_F(TableTest, LeagueReputationIsTheMeanOverItsClubs) {
  club(0).setReputation(60);
  club(1).setReputation(50);
  club(2).setReputation(40);
  club(3).setReputation(10);
  AbstractLeague league("L", {0, 1, 2, 3}, 0, 0, 2, 0, {});
  EXPECT_FLOAT_EQ(league.getReputation(), 40.0f);
  EXPECT_EQ(uuidsOf(league.getTeams()), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(league.containsTeam(club(3)));
  EXPECT_FALSE(league.containsTeam(club(4)));
}

// ---- League: saving ----

TEST(LeagueTest, ALeagueArchivesUnderItsKeysAndReadsBackItsFixturesIndexed) {
  AbstractLeague league("Super League 3", {7, 3, 11, 5}, 3, 0, 2, 0, {platform::Value("kept")});
  league.setLeagueFixtures({fixture(0, 7, 3, 2, 0), fixture(0, 11, 5, 0, 0), fixture(1, 3, 11)});

  const platform::Value value = platform::KeyedArchiver::valueOf(league);
  ASSERT_NE(value.object(), nullptr);
  const platform::Dictionary& fields = value.object()->fields;
  std::vector<std::string> keys;
  for (const auto& [key, field] : fields) keys.push_back(key);
  // These strings are the saved form itself, so changing one changes what a stored league is read
  // by. The week lookup has no key of its own and must be rebuilt from the fixtures on reading.
  EXPECT_EQ(keys, (std::vector<std::string>{"AbstractLeague.fixtureType", "AbstractLeague.highglightBottomRows",
                                            "AbstractLeague.highglightTopRows", "AbstractLeague.leagueFixtures",
                                            "AbstractLeague.name", "AbstractLeague.numTimesPlay",
                                            "AbstractLeague.separators", "AbstractLeague.teamUUIDs"}));
  EXPECT_EQ(fields.at("AbstractLeague.teamUUIDs"),
            platform::Value(platform::Array{std::int32_t{7}, std::int32_t{3}, std::int32_t{11}, std::int32_t{5}}));
  EXPECT_EQ(fields.at("AbstractLeague.leagueFixtures"), platform::Value("0|7|3|2||0<>0|11|5|||0<>0|3|11|-1|-1|1<>"));
  EXPECT_EQ(fields.at("AbstractLeague.highglightTopRows"), platform::Value(std::int32_t{3}));

  std::string error;
  const auto back =
      platform::unarchiveObject<AbstractLeague>(platform::KeyedArchiver::archivedData(league),
                                                {"AbstractLeague", platform::archive_class::kString,
                                                 platform::archive_class::kNumber, platform::archive_class::kArray},
                                                &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->name(), "Super League 3");
  EXPECT_EQ(back->teamUUIDs(), (std::vector<int>{7, 3, 11, 5}));
  EXPECT_EQ(back->highlightTopRows(), 3);
  EXPECT_EQ(back->highlightBottomRows(), 0);
  EXPECT_EQ(back->numTimesPlay(), 2);
  EXPECT_EQ(back->fixtureType(), 0u);
  EXPECT_EQ(back->separators(), platform::Array{platform::Value("kept")});
  EXPECT_EQ(FixtureEntry::fixturesToSave(back->getAllFixtures()),
            FixtureEntry::fixturesToSave(league.getAllFixtures()));
  // The lookup must return the restored league's own fixture object, which shows that it was built
  // from the list just read.
  EXPECT_EQ(back->getFixturesForWeekNo(1, false), FixtureList{back->getAllFixtures()[2]});

  // Spoils one field in a copy of the archived object. A fixture text with three fields makes the
  // whole league unreadable and gives a reason, instead of yielding a league that has lost
  // matches.
  platform::Object broken = *value.object();
  broken.fields["AbstractLeague.leagueFixtures"] = platform::Value("0|7|3<>");
  platform::KeyedUnarchiver coder(broken, &error);
  EXPECT_EQ(coder.objectFrom<AbstractLeague>(broken), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kelvray
