#pragma once

#include <vector>

#include "match/MatchEvent.h"

namespace kelvray {

class FootyPlayer;

// Invents one side's timed story for a score that is already decided: who
// scored and assisted, the misses, the cards, injuries and substitutions.
// Starters come in formation-slot order (keeper, defence, midfield, attack)
// and, like substitutes, are never null. Every draw goes through HelperMaths.
class MatchEventGenerator {
 public:
  using Players = std::vector<FootyPlayer*>;
  using Events = std::vector<MatchEvent>;

  // The lines a scorer or assister is drawn from.
  static constexpr int kLineKeeper = 0;
  static constexpr int kLineDefence = 2;
  static constexpr int kLineMidfield = 5;
  static constexpr int kLineAttack = 7;

  // All of the side's events, sorted by minute (equal minutes keep the order
  // they were made in). normalMatchDuration is the minute normal time ends.
  static Events buildMatchEventsForPlayers(const Players& players, int formation, FootyPlayer* penTaker,
                                           FootyPlayer* freeKickTaker, int goals, int missedChances,
                                           int normalMatchDuration, const Players& avSubs, int redCardCount);

  // A minute from `minimum` to duration - 1; the duration itself once
  // `minimum` has reached it.
  static int getRandomTime(int minimum, int duration);

  static FootyPlayer* getRandomGoalScorer(const Players& players, int formation);
  // Null when the drawn line holds nobody but the scorer.
  static FootyPlayer* getRandomGoalAssist(const Players& players, int formation, const FootyPlayer* scorer);
  static int getRandomScorerGeneralPosition();
  static int getRandomAssistGeneralPosition();
  // The starters of that line; none for another line number.
  static Players getAvailablePlayersInGeneralPosition(const Players& players, int pos, int formation);
  // One of them, the better known more likely; null for none.
  static FootyPlayer* getPlayerFromPositionUsingStats(const Players& players);
  // Each player in turn with chance p, until `max` are chosen.
  static Players getSubsetOfPlayers(const Players& players, float percentageOfSelection);
  static Players getSubsetOfPlayers(const Players& players, float percentageOfSelection, int max);

  static Players getPlayersSubbedOff(const Players& players, const Players& redCards);
  // A replacement for each player going off while the bench lasts, at most three.
  static Players getPlayersSubbedOn(const Players& playersOff, const Players& subs);
  static FootyPlayer* pickBestSubstitute(const FootyPlayer& playerOff, const Players& subs);
  // The minute of his latest goal, miss, booking or assist so far; 0 when none.
  static int getPlayerLastActivityTime(const FootyPlayer* player, const Events& events);

  // Developer check: logs every event of a player after the minute he left
  // the pitch. True when there is none.
  static bool validate(const Events& events);
};

}  // namespace kelvray
