/*
 * Finds the user's league and converts between a league and its index in the list from
 * `getAllLeagues`. An index therefore means the same league only while that list keeps its order.
 */
#include "rules/common/SummaryCareer.h"

#include <algorithm>
#include <vector>

#include "model/career/GameFactory.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"

namespace kelvray::summary_career {

SuperLeague* userLeague(GameFactory& hub) {
  const Team* club = hub.getTeamWithUUID(hub.userTeamUuid());
  if (!club || !club->league()) return nullptr;
  // The league is returned from the hub's own list, so a club whose league is not listed gives
  // null.
  for (SuperLeague* league : hub.gameData().getAllLeagues())
    if (league == club->league()) return league;
  return nullptr;
}

int leagueIndex(GameFactory& hub, const SuperLeague* league) {
  if (!league) return -1;
  const std::vector<SuperLeague*> leagues = hub.gameData().getAllLeagues();
  const auto at = std::find(leagues.begin(), leagues.end(), league);
  return at == leagues.end() ? -1 : static_cast<int>(at - leagues.begin());
}

// Reverses `leagueIndex`: its -1 for no league comes back as null.
SuperLeague* leagueAt(GameFactory& hub, int index) {
  const std::vector<SuperLeague*> leagues = hub.gameData().getAllLeagues();
  return index >= 0 && index < static_cast<int>(leagues.size()) ? leagues[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace kelvray::summary_career
