#pragma once

#include "model/career/StatSeasonHistory.h"
#include "rules/common/MoneyLine.h"
#include "rules/summaries/SeasonEndPayout.h"

namespace kelvray {
class GameFactory;
class UserFinance;

// What the season summary's Next press does to the career, in order: the
// inbox is emptied (so whatever the payout and the new season post stays for
// the new season), the season-end money is booked, the merit statistic and
// the promotion track move on, the season goes into the club's history, the
// new season starts and the game is saved. Everything is booked against the
// season just finished, before the season turns.
class SeasonEndService {
 public:
  // Each amount above 0 as one booking: merit and merit bonus as league
  // merit, then the top-half, bottom-half, relegation and promotion bonuses.
  static void giveUserMoney(UserFinance& finance, const SeasonEndPayout& payout, const BookingObserver& observer = {});
  // The merit statistic grows by merit and bonus (even by 0); a promotion
  // club offers the leagues it climbed to the promotion track.
  static void handleUserStatsAndAchievements(GameFactory& hub, const SeasonEndFacts& facts,
                                             const SeasonEndPayout& payout);
  // The season as the club's history keeps it: league number (1-based over
  // all the world's leagues), points, 0-based position, and the club's top
  // scorer, assister and most capped player with their counts ("not
  // applicable" for a club without players).
  static StatSeasonHistory makeSeasonHistory(GameFactory& hub, const SeasonEndFacts& facts);
  // The whole press. Without facts (the club in no league) nothing is booked
  // or recorded, and the season still turns and is saved.
  static void newSeason(GameFactory& hub, const SeasonEndFacts* facts, const SeasonEndPayout& payout,
                        const BookingObserver& observer = {});
  // The same with the facts and amounts worked out from the career now.
  static void newSeason(GameFactory& hub, const BookingObserver& observer = {});
};

}  // namespace kelvray
