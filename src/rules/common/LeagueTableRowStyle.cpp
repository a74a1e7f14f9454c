/*
 * Builds the display rows of a league table from its standings. `rows` takes the standings once
 * and calls `row` for each place, which gathers the club's details from the world data and picks
 * colours through `background` and `textColour`. `userRow` then finds the user's club in the
 * finished rows.
 */
#include "rules/common/LeagueTableRowStyle.h"

#include "foundation/Helper.h"
#include "model/world/AbstractLeague.h"
#include "model/world/CountryFactory.h"
#include "model/world/GameData.h"
#include "model/world/Team.h"

namespace kelvray {

// The order of the tests settles overlaps: leader, then promotion, then relegation. With 20 clubs,
// 3 top and 3 bottom places, row 0 is the leader, rows 1 and 2 promotion, and rows 17 to 19
// relegation.
std::uint32_t LeagueTableRowStyle::background(int row, int clubCount, int highlightTopRows, int highlightBottomRows) {
  if (row == 0) return kLeader;
  if (row < highlightTopRows) return kPromotion;
  if (row >= clubCount - highlightBottomRows) return kRelegation;
  return row % 2 == 1 ? kRowOdd : kRowEven;
}

std::vector<LeagueTableRowStyle::Row> LeagueTableRowStyle::rows(const AbstractLeague& league, const GameData& world,
                                                                int userTeamUuid) {
  const std::vector<LeagueEntry> standings = league.getLeagueStandings();
  const int count = static_cast<int>(standings.size());
  std::vector<Row> made;
  made.reserve(standings.size());
  for (int r = 0; r < count; ++r)
    made.push_back(row(r, standings[static_cast<std::size_t>(r)], count, league, world, userTeamUuid));
  return made;
}

LeagueTableRowStyle::Row LeagueTableRowStyle::row(int r, const LeagueEntry& entry, int clubCount,
                                                  const AbstractLeague& league, const GameData& world,
                                                  int userTeamUuid) {
  Row row;
  row.teamUuid = entry.leagueTeamUUID();
  row.isUserClub = row.teamUuid == userTeamUuid;
  // Rows count from 0 but places from 1, hence the added one.
  row.position = Helper::suffix(r + 1, true);
  row.points = std::to_string(entry.points());
  // When no club has this id, name, logo and flag stay empty while place, points and colours are
  // still filled in.
  if (const Team* club = world.getTeamWithUUID(row.teamUuid)) {
    row.name = " " + club->name();
    row.logo = club->getLogoPath();
    row.flag = CountryFactory::getFlagForCountry(club->countryCode()).string();
  }
  row.background = background(r, clubCount, league.highlightTopRows(), league.highlightBottomRows());
  row.textColour = textColour(row.isUserClub);
  return row;
}

int LeagueTableRowStyle::userRow(const std::vector<Row>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r].isUserClub) return static_cast<int>(r);
  return 0;
}

}  // namespace kelvray
