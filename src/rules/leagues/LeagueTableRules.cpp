/*
 * Builds the league table as ready-to-draw text and moves between leagues along the promotion and
 * relegation links. Each standings entry becomes one row: LeagueTableRowStyle fills the shared
 * part, then the results, form and money are added here. The index in the standings serves as the
 * 0-based position throughout, so the order the league returns decides styling and merit money.
 */
#include "rules/leagues/LeagueTableRules.h"

#include <cstdlib>

#include "foundation/Helper.h"
#include "model/world/GameData.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "rules/common/Palette.h"

namespace kelvray {

std::vector<LeagueTableRules::Row> LeagueTableRules::rows(const SuperLeague* league, const GameData& world,
                                                          int userTeamUuid) {
  if (!league) return {};
  const std::vector<LeagueEntry> standings = league->getLeagueStandings();
  // The relegation places count from the league's list of clubs.
  const int clubCount = static_cast<int>(league->teamUUIDs().size());
  // Formatted once, outside the loop, since it is the same for the whole league.
  const std::string tvMoney = Helper::commasToMoney(league->getTVMoney());
  std::vector<Row> made;
  made.reserve(standings.size());
  for (std::size_t r = 0; r < standings.size(); ++r) {
    const LeagueEntry& entry = standings[r];
    Row row;
    // Assigns only the base part of the row; the fields this table adds are left for the lines
    // below.
    static_cast<LeagueTableRowStyle::Row&>(row) =
        LeagueTableRowStyle::row(static_cast<int>(r), entry, clubCount, *league, world, userTeamUuid);
    row.played = std::to_string(entry.played());
    row.won = std::to_string(entry.won());
    row.drawn = std::to_string(entry.drawn());
    row.lost = std::to_string(entry.lost());
    row.goalsFor = std::to_string(entry.goalsFor());
    row.goalsAgainst = std::to_string(entry.goalsAgainst());
    // A negative difference carries its minus sign and a positive one has no plus: 30 for and 42
    // against gives "-12".
    row.goalDifference = std::to_string(entry.goalsFor() - entry.goalsAgainst());
    const Team* club = world.getTeamWithUUID(entry.leagueTeamUUID());
    // A club that is not in the world gets an empty form, which formBoxes turns into a full set of
    // dashes.
    row.form = formBoxes(club ? league->getFormForTeam(*club) : std::string());
    row.tvMoney = tvMoney;
    row.meritMoney = Helper::commasToMoney(league->getMeritMoneyForPosition(static_cast<int>(r)));
    made.push_back(std::move(row));
  }
  return made;
}

LeagueTableRules::FormBox LeagueTableRules::formBox(char result) {
  switch (result) {
    case 'W':
      return {"W", palette::kFormWin};
    case 'L':
      return {"L", palette::kFormLoss};
    case 'D':
      return {"D", palette::kFormDraw};
    default:
      return {"-", 0};
  }
}

LeagueTableRules::Form LeagueTableRules::formBoxes(const std::string& form) {
  Form boxes;
  // Fills from the left and pads with dashes, so "WD" gives W, D, then dashes. Results beyond the
  // last box are dropped.
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = formBox(i < form.size() ? form[i] : '-');
  return boxes;
}

int LeagueTableRules::userRow(const std::vector<Row>& rows, int userTeamUuid) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r].teamUuid == userTeamUuid) return static_cast<int>(r);
  // Also the answer when the club is not in the table or the table is empty, so the result is not
  // proof that row 0 exists.
  return 0;
}

LeagueTableRules::Step LeagueTableRules::step(SuperLeague* from, int count) {
  const auto next = [count](const SuperLeague* league) {
    return count > 0 ? league->getPromoteLeague() : league->getReleagteLeague();
  };
  // The first move is made apart from the rest because it alone decides between success and the
  // error sound.
  SuperLeague* reached = from ? next(from) : nullptr;
  if (!reached) return {from, false, SoundEffect::Error};
  // Widened before taking the absolute value, since the lowest int has no positive counterpart in
  // an int.
  const long long steps = std::llabs(static_cast<long long>(count));
  // Starts at 1 because one move is already made. Running out of leagues is not an error: a count
  // of 5 with two leagues above stops at the second and still reports a move.
  for (long long i = 1; i < steps; ++i) {
    SuperLeague* further = next(reached);
    if (!further) break;
    reached = further;
  }
  return {reached, true, SoundEffect::Counter};
}

}  // namespace kelvray
