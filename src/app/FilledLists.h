#pragma once

namespace kelvray {

class GameFactory;

// What a new career shows empty, filled for the view check with the names
// LongNames placed: every club of the user's league has a scorer and an
// assister, so the league's scorer and assist lists name each of its clubs,
// the widest first; the user's club has a most capped player; and the club
// has a finished season in its history, naming its top scorer, assister and
// most capped player as a season's end does. The counts are the check's
// own, so the lists read the same on every run whatever the week's match
// gave.
class FilledLists {
 public:
  // Leaves the career as it is when the user's club is in no league.
  static void placeInCareer(GameFactory& career);
};

}  // namespace kelvray
