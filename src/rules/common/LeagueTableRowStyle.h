#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvray {
class AbstractLeague;
class GameData;
class LeagueEntry;

// How a row of a final league table looks: the leader, the promotion and
// relegation places, and plain rows alternating; the user's club in yellow.
class LeagueTableRowStyle {
 public:
  static constexpr std::uint32_t kLeader = 0xFFFF0040;
  static constexpr std::uint32_t kPromotion = 0xB3FFB330;
  static constexpr std::uint32_t kRelegation = 0xFF666650;
  static constexpr std::uint32_t kRowOdd = 0xFFFFFF0C;
  static constexpr std::uint32_t kRowEven = 0xFFFFFF06;
  static constexpr std::uint32_t kText = 0xFFFFFFE6;
  static constexpr std::uint32_t kUserText = 0xFFFF00FF;

  // Row 0 is the leader's even in a league without promotion places.
  static std::uint32_t background(int row, int clubCount, int highlightTopRows, int highlightBottomRows);
  static std::uint32_t textColour(bool isUserClub) { return isUserClub ? kUserText : kText; }

  // One row as shown.
  struct Row {
    int teamUuid = -1;
    // "1st"; the last two characters are drawn smaller.
    std::string position;
    // With a leading space.
    std::string name;
    std::string points;
    std::string logo;
    std::string flag;
    std::uint32_t background = 0;
    std::uint32_t textColour = 0;
    bool isUserClub = false;
  };
  // The league's final table, first place first.
  static std::vector<Row> rows(const AbstractLeague& league, const GameData& world, int userTeamUuid);
  // Row r of a table of clubCount clubs, from that row's standing.
  static Row row(int r, const LeagueEntry& entry, int clubCount, const AbstractLeague& league, const GameData& world,
                 int userTeamUuid);
  // The user's club's row, else 0.
  static int userRow(const std::vector<Row>& rows);
};

}  // namespace kelvray
