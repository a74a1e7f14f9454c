/*
 * Plays a week in a new career and checks the result rows and match cells WeeklyResults builds
 * from its reports. One test overwrites a match's events after the week is played, so minutes and
 * order are known; the other compares against whatever score the fixture holds, then resets it.
 * Both need startCareer and then playWeek before they touch a report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/MatchEvent.h"
#include "model/world/FootyPlayer.h"
#include "summaries/SummaryCareerTest.h"
#include "rules/summaries/MatchDayIncome.h"
#include "rules/summaries/WeeklyResults.h"

namespace kelvray::ui {
namespace {

class WeeklyResultsTest : public testing::SummaryCareerTest {};

// Takes the name from the player himself, so the expected text holds whatever names the career's
// squads have.
std::string named(const FootyPlayer* player, const std::string& times) {
  return player->getInitialAndSurname(true) + " " + times;
}

// Under a match: every red card and each scorer once, with all his minutes
// (a penalty marked), side by side with the other side's; the side with
// fewer events leaves its text empty and its icon hidden. A match and its
// rows share a shade, and the next match takes the other.
TEST_F(WeeklyResultsTest, EventRowsListEachScorerOnceWithAllHisGoalsAndEveryRedCard) {
  // A fatal failure inside a helper only leaves the helper; this wrapper ends the test too, before
  // it plays a week without a career.
  ASSERT_NO_FATAL_FAILURE(startCareer());
  const MatchReportList reports = playWeek();
  ASSERT_GE(reports.size(), 2u);
  MatchReport& report = *reports[0];
  const auto& home = report.homeSquad().startingPlayers;
  const auto& away = report.awaySquad().startingPlayers;
  FootyPlayer* twice = home[9];
  FootyPlayer* sentOff = home[3];
  FootyPlayer* once = home[10];
  // Of these six events the yellow card and the missed chance get no row, and the two goals by one
  // player share one, which leaves three rows.
  report.homeEvents() = {
      MatchEvent(MatchEvent::kGoal, twice, 12),        MatchEvent(MatchEvent::kYellowCard, once, 20),
      MatchEvent(MatchEvent::kRedCard, sentOff, 30),   MatchEvent(MatchEvent::kGoalPen, twice, 67),
      MatchEvent(MatchEvent::kGoalFreeKick, once, 80), MatchEvent(MatchEvent::kChanceMiss, once, 85)};
  report.awayEvents() = {MatchEvent(MatchEvent::kGoal, away[10], 5)};

  const auto trimmed = WeeklyResults::getTrimmedMatchEvents(report.getDisplayHomeEvents(true));
  ASSERT_EQ(trimmed.size(), 3u);
  // Rows follow each player's first listed event: minutes 12, 30 and 80.
  EXPECT_EQ(trimmed[0].player(), twice);
  EXPECT_EQ(trimmed[1].type(), MatchEvent::kRedCard);
  EXPECT_EQ(trimmed[2].player(), once);

  const auto rows = WeeklyResults::buildTableArray({reports[0], reports[1]}, true);
  using Side = WeeklyResults::EventSide;
  // The match row, then three event rows (the longer of three home and one away), put the second
  // match at index 4.
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[0].kind, WeeklyResults::Row::Kind::Match);
  // The merged row keeps the type of the first goal, though the second is a penalty.
  EXPECT_EQ(rows[1].home, (Side{MatchEvent::kGoal, named(twice, "'12, '67(p)")}));
  EXPECT_EQ(rows[1].away, (Side{MatchEvent::kGoal, named(away[10], "'5")}));
  EXPECT_EQ(rows[2].home, (Side{MatchEvent::kRedCard, named(sentOff, "'30")}));
  EXPECT_EQ(rows[2].away, Side{});
  EXPECT_EQ(rows[3].home, (Side{MatchEvent::kGoalFreeKick, named(once, "'80")}));
  EXPECT_EQ(rows[1].home.icon(), "Goal");
  EXPECT_EQ(rows[2].home.icon(), "RedCard");
  // A free kick keeps its own type in the row but shares the plain goal's picture.
  EXPECT_EQ(rows[3].home.icon(), "Goal");
  EXPECT_TRUE(rows[2].away.isIconHidden());
  EXPECT_EQ(rows[4].kind, WeeklyResults::Row::Kind::Match);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(rows[static_cast<std::size_t>(r)].background, WeeklyResults::kShadeFirst);
  EXPECT_EQ(rows[4].background, WeeklyResults::kShadeSecond);

  // Without events only the two match rows remain.
  EXPECT_EQ(WeeklyResults::buildTableArray({reports[0], reports[1]}, false).size(), 2u);
  EXPECT_EQ(WeeklyResults::toEventString(nullptr, report.homeEvents()), "");
  // Event 1 is the yellow card: its text is empty even though the same player scores at 80.
  EXPECT_EQ(WeeklyResults::toEventString(&report.homeEvents()[1], report.homeEvents()), "");
}

// A match row: the score once played, "v" before; the user's club in
// yellow, every other name in white.
TEST_F(WeeklyResultsTest, MatchRowsShowTheScoreAndTheUsersClubInYellow) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  const MatchReportList reports = playWeek();
  const MatchReportPtr user = MatchDayFacts::getUserReport(reports);
  ASSERT_NE(user, nullptr);
  const FixtureEntry& fixture = *user->fixture();
  WeeklyResults::MatchCell cell = WeeklyResults::matchCell(*user, hub().userTeamUuid());
  EXPECT_EQ(cell.score, std::to_string(fixture.getHomeGoals()) + " - " + std::to_string(fixture.getAwayGoals()));
  EXPECT_EQ(cell.scoreColour, WeeklyResults::kPlayedScoreColour);
  // The user's club may be at home or away, so the expected colours follow the fixture.
  const bool home = fixture.getHomeTeamUUID() == hub().userTeamUuid();
  EXPECT_EQ(cell.homeColour, home ? WeeklyResults::kUserNameColour : WeeklyResults::kNameColour);
  EXPECT_EQ(cell.awayColour, home ? WeeklyResults::kNameColour : WeeklyResults::kUserNameColour);

  user->fixture()->reset();
  // The cell holds what was read before the reset, so it is built again.
  cell = WeeklyResults::matchCell(*user, hub().userTeamUuid());
  EXPECT_EQ(cell.score, "v");
  EXPECT_EQ(cell.scoreColour, WeeklyResults::kUnplayedScoreColour);
}

}  // namespace
}  // namespace kelvray::ui
