/*
 * Turns a week's match reports into the flat list of rows a results table shows. Reports are
 * narrowed to one league and sorted, each is expanded into a match row followed by its event rows,
 * and a last pass assigns the shades. Event rows draw on two lists at once: a trimmed one that
 * decides which rows exist and the full one that supplies every goal time.
 */
#include "rules/summaries/WeeklyResults.h"

#include <algorithm>
#include <set>

#include "foundation/SortHelper.h"
#include "model/world/AbstractLeague.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// Relies on the order of the event types: whatever is numbered up to kGoalFreeKick counts as a
// goal, so a type inserted below it would count as one too.
bool isGoal(const MatchEvent& event) { return event.type() <= MatchEvent::kGoalFreeKick; }

// A set piece of a side without an outfield starter has nobody to name.
std::string initialAndSurname(const FootyPlayer* player) {
  return player ? player->getInitialAndSurname(true) : std::string();
}

// Lets the shorter side run out: with 3 home events and 1 away event, rows 1 and 2 get a default
// away side with empty text.
WeeklyResults::EventSide side(const MatchReport::Events& trimmed, const MatchReport::Events& all, std::size_t j) {
  if (j >= trimmed.size()) return {};
  return {trimmed[j].type(), WeeklyResults::toEventString(&trimmed[j], all)};
}

}  // namespace

MatchReportList WeeklyResults::getReportsForLeague(const MatchReportList& weeklyReports, const AbstractLeague& league) {
  MatchReportList found;
  for (const MatchReportPtr& report : weeklyReports) {
    if (!report || !report->fixture()) continue;
    const Team* home = report->fixture()->getHomeTeam();
    // The home club alone decides the league, compared by address, so the away club's league plays
    // no part.
    if (home && home->league() == &league) found.push_back(report);
  }
  return SortHelper::sortMatchReportsByHomeTeamName(std::move(found));
}

std::vector<WeeklyResults::Row> WeeklyResults::buildTableArray(const MatchReportList& reports, bool showEvents) {
  std::vector<Row> rows;
  for (const MatchReportPtr& report : reports) {
    Row match;
    match.kind = Row::Kind::Match;
    match.report = report;
    rows.push_back(match);
    if (!showEvents) continue;
    // The full lists are kept beside the trimmed ones because a scorer's single row must still
    // show the times of the goals that trimming dropped.
    const MatchReport::Events homeAll = report->getDisplayHomeEvents(true);
    const MatchReport::Events awayAll = report->getDisplayAwayEvents(true);
    const MatchReport::Events home = getTrimmedMatchEvents(homeAll);
    const MatchReport::Events away = getTrimmedMatchEvents(awayAll);
    const std::size_t count = std::max(home.size(), away.size());
    for (std::size_t j = 0; j < count; ++j) {
      Row info;
      info.kind = Row::Kind::Info;
      info.home = side(home, homeAll, j);
      info.away = side(away, awayAll, j);
      rows.push_back(std::move(info));
    }
  }
  // A row's shade depends on the match rows above it, so this waits until the list is complete.
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r].background = getRowBackgroundColour(rows, r);
  return rows;
}

MatchReport::Events WeeklyResults::getTrimmedMatchEvents(const MatchReport::Events& events) {
  MatchReport::Events kept;
  // The insert below succeeds only for a player's first goal: two goals by one player and one by
  // another leave two entries. Red cards bypass the set, so a scorer who is sent off keeps both
  // rows. Goals without a player share the null key and leave a single entry.
  std::set<const FootyPlayer*> scorers;
  for (const MatchEvent& event : events) {
    if (event.type() == MatchEvent::kRedCard) {
      kept.push_back(event);
    } else if (isGoal(event) && scorers.insert(event.player()).second) {
      kept.push_back(event);
    }
  }
  return kept;
}

std::string WeeklyResults::getGoalString(const MatchReport::Events& events, const FootyPlayer* player) {
  std::string times;
  for (const MatchEvent& event : events) {
    if (!isGoal(event) || event.player() != player) continue;
    if (!times.empty()) times += ", ";
    times += event.getTimeString();
  }
  return times;
}

std::string WeeklyResults::toEventString(const MatchEvent* event, const MatchReport::Events& allEvents) {
  if (!event) return {};
  // A goal without a named player still yields text, because the space and the times remain, so
  // its icon is not hidden.
  if (isGoal(*event))
    return platform::format("%s %s", initialAndSurname(event->player()).c_str(),
                            getGoalString(allEvents, event->player()).c_str());
  if (event->type() == MatchEvent::kRedCard)
    return platform::format("%s %s", initialAndSurname(event->player()).c_str(), event->getTimeString().c_str());
  return {};
}

std::uint32_t WeeklyResults::getRowBackgroundColour(const std::vector<Row>& rows, std::size_t row) {
  // Each match row flips the flag. For match, info, match it goes false, false, true, giving the
  // first shade twice and then the second. A row past the end gets the shade of the last row.
  bool flag = true;
  for (std::size_t r = 0; r <= row && r < rows.size(); ++r)
    if (rows[r].kind == Row::Kind::Match) flag = !flag;
  return flag ? kShadeSecond : kShadeFirst;
}

// Since 0 is also the index of a match in the first row, the result does not tell that case from
// no match at all.
std::size_t WeeklyResults::getUserTeamIndex(const std::vector<Row>& rows, int userTeamUuid) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    if (row.kind == Row::Kind::Match && row.report && row.report->fixture() &&
        row.report->fixture()->involvesTeamUUID(userTeamUuid))
      return r;
  }
  return 0;
}

WeeklyResults::MatchCell WeeklyResults::matchCell(const MatchReport& report, int userTeamUuid) {
  MatchCell cell;
  // The report must have a fixture, which getReportsForLeague ensures by dropping those without
  // one.
  const FixtureEntry& fixture = *report.fixture();
  if (const Team* home = fixture.getHomeTeam()) {
    cell.homeName = home->name();
    cell.homeLogo = home->getLogoPath();
  }
  if (const Team* away = fixture.getAwayTeam()) {
    cell.awayName = away->name();
    cell.awayLogo = away->getLogoPath();
  }
  // Ownership is decided by id, so the highlight works even when the club object is missing and
  // its name stays empty.
  cell.homeIsUser = fixture.getHomeTeamUUID() == userTeamUuid;
  cell.awayIsUser = fixture.getAwayTeamUUID() == userTeamUuid;
  cell.homeColour = cell.homeIsUser ? kUserNameColour : kNameColour;
  cell.awayColour = cell.awayIsUser ? kUserNameColour : kNameColour;
  if (fixture.isPlayed()) {
    cell.score = platform::format("%d - %d", fixture.getHomeGoals(), fixture.getAwayGoals());
    cell.scoreColour = kPlayedScoreColour;
  } else {
    cell.score = std::string(1, 'v');  // a literal here trips a false -Wrestrict in GCC 12
    cell.scoreColour = kUnplayedScoreColour;
  }
  return cell;
}

}  // namespace kelvray
