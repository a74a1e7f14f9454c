#pragma once

namespace kelvray {
class GameFactory;
class SuperLeague;

// The leagues the summaries list, found in the career each time, so a
// screen keeps a league's index and never a pointer into a world that a
// load could replace.
namespace summary_career {

// The league the user's club plays in; null when it is in none.
SuperLeague* userLeague(GameFactory& hub);
// The league's place among all the world's leagues; -1 when not there.
int leagueIndex(GameFactory& hub, const SuperLeague* league);
// Null for an index the world does not have.
SuperLeague* leagueAt(GameFactory& hub, int index);

}  // namespace summary_career

}  // namespace kelvray
