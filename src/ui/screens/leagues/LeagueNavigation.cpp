/*
 * Looks up clubs and leagues in the current career when called, keeping no pointers between
 * presses.
 */
#include "ui/screens/leagues/LeagueNavigation.h"

#include "model/career/GameFactory.h"
#include "model/world/Team.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/TQViewController.h"
#include "rules/common/SummaryCareer.h"

namespace kelvray::ui::league_navigation {

// Does nothing if the club is not found or no squad screen is made for it.
void showSquad(TQViewController& from, int teamUuid) {
  Team* club = GameFactory::sharedInstance().getTeamWithUUID(teamUuid);
  if (!club) return;
  if (TQViewController* screen = GameViewFactory::squadView(club)) from.vcShow(screen);
}

SuperLeague* userLeague() { return summary_career::userLeague(GameFactory::sharedInstance()); }

}  // namespace kelvray::ui::league_navigation
