#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "match/MatchReport.h"

namespace kelvray {
class AbstractLeague;
class FootyPlayer;

// The week's results as the match summary lists them, one league at a time:
// a row per match and, when events are shown, rows of goals and red cards
// under it, home on the left and away on the right.
class WeeklyResults {
 public:
  // One side of an event row: the event type and its text ("J. Smith '12,
  // '67"); empty text for a side with fewer events, whose icon is hidden.
  struct EventSide {
    std::uint32_t type = 0;
    std::string text;
    // "Goal" for goals, "RedCard" otherwise.
    std::string icon() const { return type < 3 ? "Goal" : "RedCard"; }
    bool isIconHidden() const { return text.empty(); }
    bool operator==(const EventSide&) const = default;
  };

  struct Row {
    enum class Kind { Match, Info };
    Kind kind = Kind::Match;
    // The match a Match row shows.
    MatchReportPtr report;
    // The two sides of an Info row.
    EventSide home;
    EventSide away;
    // Packed 0xRRGGBBAA: a match and its event rows share one shade, and the
    // shades alternate from match to match, the first match the lighter.
    std::uint32_t background = 0;
  };

  // What a match row shows.
  struct MatchCell {
    std::string homeName;
    std::string awayName;
    std::string homeLogo;
    std::string awayLogo;
    // "2 - 1" once played, else "v".
    std::string score;
    std::uint32_t scoreColour = 0;
    std::uint32_t homeColour = 0;
    std::uint32_t awayColour = 0;
    bool homeIsUser = false;
    bool awayIsUser = false;
  };

  static constexpr std::uint32_t kShadeFirst = 0xFFFFFF0C;
  static constexpr std::uint32_t kShadeSecond = 0xFFFFFF06;
  static constexpr std::uint32_t kNameColour = 0xFFFFFFE6;
  static constexpr std::uint32_t kUserNameColour = 0xFFFF00FF;
  static constexpr std::uint32_t kPlayedScoreColour = 0xFFFFFFE6;
  static constexpr std::uint32_t kUnplayedScoreColour = 0xFFFFFFB6;

  // The reports whose home club is in the league, by the home club's name.
  static MatchReportList getReportsForLeague(const MatchReportList& weeklyReports, const AbstractLeague& league);
  static std::vector<Row> buildTableArray(const MatchReportList& reports, bool showEvents);
  // Every red card, and the first goal of each player, in order.
  static MatchReport::Events getTrimmedMatchEvents(const MatchReport::Events& events);
  // The minutes of every goal of the player among the events, joined by
  // ", ".
  static std::string getGoalString(const MatchReport::Events& events, const FootyPlayer* player);
  // A goal: the scorer and all his goals' minutes; a red card: the player
  // and its minute; anything else (or no event) is empty.
  static std::string toEventString(const MatchEvent* event, const MatchReport::Events& allEvents);
  static std::uint32_t getRowBackgroundColour(const std::vector<Row>& rows, std::size_t row);
  // The first match row of the club's match; 0 when none.
  static std::size_t getUserTeamIndex(const std::vector<Row>& rows, int userTeamUuid);
  static MatchCell matchCell(const MatchReport& report, int userTeamUuid);
};

}  // namespace kelvray
