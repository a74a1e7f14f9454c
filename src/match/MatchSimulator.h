#pragma once

#include <cstdint>
#include <vector>

#include "match/MatchReport.h"
#include "model/world/FixtureEntry.h"

namespace kelvray {

class FootyPlayer;
class Team;

// Decides every fixture of a match day in one go, before anything is shown:
// the line-ups, the score, the report with its timed events, and then what
// the match leaves behind in the world (the managers' records, bans, yellow
// cards, injuries, goals, assists and appearances). The user's own match
// follows exactly the same rules as everyone else's. No state: every draw
// goes through HelperMaths, so a seeded source replays a whole week.
class MatchSimulator {
 public:
  using Events = MatchReport::Events;

  MatchSimulator() = delete;

  // One report per fixture, in the same order; each fixture is decided (and
  // post-processed when asked) before the next one starts.
  static MatchReportList playFixtures(const FixtureList& fixtures, bool doPostProcess);
  // The result is stored in the fixture either way; a fixture already played
  // is decided again. Both clubs must be in the world.
  static MatchReportPtr playFixture(const FixturePtr& fixture, bool doPostProcess);
  // Applies a decided match to its clubs and people.
  static void performPostProcessing(const MatchReport& report);

  // The starters followed by each substitute who came on.
  static std::vector<FootyPlayer*> getParticipatedPlayers(const std::vector<FootyPlayer*>& startingPlayers,
                                                          const Events& subOnEvents);
  // Successes of n one-in-a-hundred draws, all n drawn, at most 3.
  static int getRedCardCount(int tries);
  // From 0.25 for equal sides down to 0.06 at a strength gap of 8 either way.
  static float getDrawChance(float difference);
  static float getHomeWinChance(float difference, float drawChance);
  // The winner's goals, by the winner's strength over the loser.
  static int getWinningGoals(float difference);
  // Always fewer than the winner; at most 2 when the winner was far stronger.
  static int getLosingGoals(float difference, int winningGoals);

  static void processRedCards(const Events& redCards);
  static void processYellowCards(const Events& yellowCards);
  static void processInjuries(const Events& injuries);
  // Counted the same for every club; the user's club is passed for symmetry
  // with the rest of the match day and changes nothing.
  static void processGoalsAndAssists(const Events& goals, std::uint64_t fixtureType, const Team* userTeam);
  static void processAppearances(const MatchReport& report, const Team* userTeam);
  // The user's club when it plays in the report's fixture, else nullptr.
  static Team* getUserTeam(const MatchReport& report);
  // The first rating of that player, else nullptr.
  static const MatchRating* getPlayerRating(const MatchReport::Ratings& ratings, const FootyPlayer* player);
};

}  // namespace kelvray
