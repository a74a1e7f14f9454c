#pragma once

#include <algorithm>
#include <vector>

#include "model/world/FootyPlayer.h"
#include "model/world/SuperLeague.h"
#include "summaries/SummaryCareerTest.h"

namespace kelvray::testing {

// A new career on the bundle's world, with the three tiers the league
// screens are checked on: the top of the pyramid, a league in the middle and
// the bottom.
class LeagueCareerTest : public SummaryCareerTest {
 protected:
  static SuperLeague* topLeague() {
    SuperLeague* league = hub().gameData().getAllLeagues().front();
    while (league->getPromoteLeague()) league = league->getPromoteLeague();
    return league;
  }
  static SuperLeague* bottomLeague() {
    SuperLeague* league = topLeague();
    while (league->getReleagteLeague()) league = league->getReleagteLeague();
    return league;
  }
  static std::vector<SuperLeague*> tiers() { return {topLeague(), middleLeague(), bottomLeague()}; }

  // No league goals or assists for anyone in the league.
  static void clearLeagueStats(const SuperLeague& league) {
    for (Team* club : league.getTeams())
      for (FootyPlayer* player : club->getPlayers()) {
        player->setStatGoalsSuperLeague(0);
        player->setStatAssistsSuperLeague(0);
      }
  }
};

}  // namespace kelvray::testing
