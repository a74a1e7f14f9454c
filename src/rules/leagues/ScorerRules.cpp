/*
 * Picks the clubs to look at, gathers their players who have a count in the chosen mode, and turns
 * the sorted list into rows ready to draw. The steps chain: clubs feeds getSuitablePlayers, whose
 * result goes to rows with the same mode. Sharing the mode matters, because rows neither filters
 * nor sorts and finds level players by comparing neighbours. Nothing is kept between calls, and a
 * row holds texts and numbers rather than pointers to the people.
 */
#include "rules/leagues/ScorerRules.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "model/world/AbstractLeague.h"
#include "model/world/CountryFactory.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "rules/common/Palette.h"

namespace kelvray {

// A selected club wins over a selected league when both are given.
std::vector<Team*> ScorerRules::clubs(Team* selectedTeam, const AbstractLeague* selectedLeague) {
  if (selectedTeam) return {selectedTeam};
  return selectedLeague ? selectedLeague->getTeams() : std::vector<Team*>{};
}

int ScorerRules::getValueForMode(const FootyPlayer& player, int mode) {
  switch (mode) {
    case kGoals:
      return player.statGoalsSuperLeague();
    case kAssists:
      return player.statAssistsSuperLeague();
    default:
      return 0;
  }
}

std::vector<FootyPlayer*> ScorerRules::getSuitablePlayers(int mode, const std::vector<Team*>& clubs) {
  // Leaves before any squad is walked; past this point a mode that is not goals can be taken as
  // assists.
  if (mode != kGoals && mode != kAssists) return {};
  std::vector<FootyPlayer*> players;
  for (const Team* club : clubs)
    for (FootyPlayer* player : club->getPlayers())
      if (getValueForMode(*player, mode) > 0) players.push_back(player);
  return mode == kGoals ? SortHelper::sortPlayersBySuperLeagueGoals(std::move(players))
                        : SortHelper::sortPlayersBySuperLeagueAssists(std::move(players));
}

std::vector<ScorerRules::Row> ScorerRules::rows(const std::vector<FootyPlayer*>& players, int mode,
                                                int userTeamUuid) {
  std::vector<Row> made;
  made.reserve(players.size());
  for (std::size_t r = 0; r < players.size(); ++r) {
    const FootyPlayer& player = *players[r];
    Row row;
    row.playerUuid = player.uuid();
    // The rank is the place in the list, so level players still use up places: counts of 9, 9 and
    // 7 give 1st, a hidden 2nd, then 3rd.
    row.rank = Helper::suffix(static_cast<int>(r) + 1, true);
    // The first row is tested before players[r - 1] is read, as it has no neighbour above.
    row.rankVisible = r == 0 || getValueForMode(player, mode) != getValueForMode(*players[r - 1], mode);
    const int role = static_cast<int>(player.role());
    row.role = Helper::positionToStringShort(role).value_or("");
    row.roleColour = Helper::getColourForRole(role).value_or(0);
    row.flag = CountryFactory::getFlagForCountry(player.countryCode()).string();
    row.name = player.getName();
    if (const Team* club = player.team()) {
      row.clubName = club->name();
      row.clubLogo = club->getLogoPath();
      // A negative userTeamUuid stands for no club and matches nobody.
      row.isUserClub = userTeamUuid >= 0 && club->uuid() == userTeamUuid;
    }
    row.assists = valueText(player.statAssistsSuperLeague());
    row.assistsAlpha = valueAlpha(player.statAssistsSuperLeague());
    row.goals = valueText(player.statGoalsSuperLeague());
    row.goalsAlpha = valueAlpha(player.statGoalsSuperLeague());
    // Both colours follow isUserClub, so they come after the club block; a player with no club
    // keeps the ordinary ones.
    row.textColour = row.isUserClub ? kUserText : kText;
    row.clubColour = row.isUserClub ? kUserText : kClubText;
    row.background = r % 2 == 1 ? palette::kRowOdd : palette::kRowEven;
    made.push_back(std::move(row));
  }
  return made;
}

std::string ScorerRules::title(const std::string& name, int mode) {
  const std::string what = LanguageHelper::get(mode == kAssists ? "Misc_GoalAssists" : "Misc_GoalScorers");
  return name.empty() ? what : name + " " + what;
}

}  // namespace kelvray
