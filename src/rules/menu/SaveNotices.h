#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvray {

// What the player is told about the saved career's files, each in the
// player's language, so that no trouble with them is silent: at start,
// before any play; at Continue; at New Career. Nothing when all is well.
class SaveNotices {
 public:
  struct StartNotice {
    std::string text;
    // Told at every start until the player presses this notice's own
    // button, which calls seenAtStart: a career lost to damage. The others
    // are told for as long as they hold.
    bool untilSeen = false;
  };
  // The data folder takes no saves or has no room for one, the saved
  // career cannot be read just now, or it was damaged with no earlier copy
  // left.
  static std::vector<StartNotice> atStart();
  // The player has pressed the button of the notice told until seen: a
  // career lost to damage is not told again, at this start or a later one.
  static void seenAtStart();
  // Continue is offered for a saved career, and for one that is there but
  // cannot be read just now, so that pressing it can say why.
  static bool isContinueOffered();
  // Continue refused: the saved career cannot be read just now (tried
  // again first).
  static std::optional<std::string> continueRefusal();
  // Once, after Continue loaded a career: it is the save before the newest,
  // which was damaged (and kept aside) or missing.
  static std::optional<std::string> afterContinue();
  // New Career refused while a new career could not be saved: it would be
  // lost at its first save.
  static std::optional<std::string> newCareerRefusal();
};

}  // namespace kelvray
