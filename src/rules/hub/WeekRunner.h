#pragma once

#include "match/MatchReport.h"
#include "model/world/FixtureEntry.h"

namespace kelvray {

// Starts each week of the career being played, without a window: the hub's
// next-match press runs it, and so does a career played through headless.
//
// A week is played in one go: every unplayed fixture of every league is
// decided at the press, and the week only advances when the match summary
// books the match day. Between the two the career holds a half-played week,
// so saving on going to the background is switched off before anything is
// decided; the hub switches it on again when it next appears. Each booked
// week is saved, so a player who quits during the match keeps every week
// before it and plays that week again.
class WeekRunner {
 public:
  enum class Step {
    ReviewNeeded,  // the review prompt comes first; nothing is played
    SeasonOver,    // the season's last week has been played
    PlayWeek,
  };

  struct Outcome {
    enum class Kind {
      ReviewNeeded,
      SeasonOver,
      // The user's match: `userReport` and every report of the week.
      Match,
      // The week was played, but the user's club had no match in it (a club
      // in no league, or a week its match was already decided in): there is
      // nothing to watch and no match-day money; finishWeekWithoutMatch
      // closes the week.
      NoUserMatch,
    };
    Kind kind = Kind::ReviewNeeded;
    MatchReportPtr userReport;
    MatchReportList weeklyReports;
  };

  // The current week's unplayed fixtures of every league.
  static FixtureList getWeeklyFixtures();
  // The calendar is past the week of the season's last fixture. Decided by
  // the week, never by "nothing left to play this week", so a week left
  // half played is never taken for the end of the season.
  static bool isSeasonOver();
  // What the next-match press will do, deciding nothing.
  static Step nextStep();

  // The press: the review prompt, the season's end, or the week played
  // (with post-processing) from `weeklyFixtures`, the fixtures the hub
  // showed.
  static Outcome startWeek(const FixtureList& weeklyFixtures);
  // After NoUserMatch: the week advances and is saved as after a match
  // day, and saving on going to the background is switched on again.
  static void finishWeekWithoutMatch();

  // What the press reads from the bundle the first time, read beforehand
  // (while the hub is idle) so the press does not wait for files: the live
  // commentary, and the name lists a club calls up a youngster from when it
  // is short of players. Each is read once in the game's life; later calls
  // cost nothing.
  static void prepareCommentary();
  static void prepareNameLists();
};

}  // namespace kelvray
