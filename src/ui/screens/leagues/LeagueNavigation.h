#pragma once

namespace kelvray {
class GameFactory;
class SuperLeague;
}  // namespace kelvray

namespace kelvray::ui {

class TQViewController;

// Where the league screens go from a row or a button, found in the career at
// the moment of the press.
namespace league_navigation {

// The squad screen of the club with that uuid; nothing for a club the world
// does not have.
void showSquad(TQViewController& from, int teamUuid);
// The league the user's club plays in; null when there is no user club or
// it plays in no league.
SuperLeague* userLeague();

}  // namespace league_navigation

}  // namespace kelvray::ui
