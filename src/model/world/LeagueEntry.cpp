/*
 * Keeps one club's running league record, fed one result at a time, and looks the club itself up
 * by uuid on request.
 */
#include "model/world/LeagueEntry.h"

#include "model/world/CareerLink.h"

namespace kelvray {

// leagueTeamUUID_ stays, so the row can be refilled for the same club.
void LeagueEntry::reset() {
  played_ = 0;
  won_ = 0;
  drawn_ = 0;
  lost_ = 0;
  goalsFor_ = 0;
  goalsAgainst_ = 0;
  points_ = 0;
}

void LeagueEntry::addResult(int goalsScored, int goalsConceded) {
  ++played_;
  goalsFor_ += goalsScored;
  goalsAgainst_ += goalsConceded;
  if (goalsScored > goalsConceded) {
    ++won_;
    points_ += 3;
  } else if (goalsScored < goalsConceded) {
    ++lost_;
  } else {
    ++drawn_;
    points_ += 1;
  }
}

Team* LeagueEntry::getTeam() const { return CareerLink::current().getTeamWithUUID(leagueTeamUUID_); }

}  // namespace kelvray
