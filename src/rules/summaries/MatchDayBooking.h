#pragma once

#include "rules/summaries/MatchDayIncome.h"
#include "rules/common/MoneyLine.h"

namespace kelvray {
class GameFactory;
class UserFinance;

// What the match summary's Next press does to the career: the match-day
// money, the statistics and achievement progress of the match, then the
// week moves on and the career is saved. Everything is booked before the
// week moves on, so the week's processing and the save see the club's money
// and records complete.
class MatchDayBooking {
 public:
  // Each amount above 0 as one booking, in the fixed order: result bonus,
  // home gate, away share, boxes, shop, bar, goal, clean-sheet and
  // man-of-the-match bonuses.
  static void giveUserMoney(UserFinance& finance, const MatchDayIncome& income, const BookingObserver& observer = {});
  // Result counts and the win track; at home the attendance record, total
  // attendance, attendance track and stadium income; the goals track (even
  // for no goal); the man-of-the-match count.
  static void handleUserStatsAndAchievements(GameFactory& hub, const MatchDayFacts& facts,
                                             const MatchDayIncome& income);
  // processWeek, then saveAll: a quit or a crash from here on loses at
  // most the next week, the one in play.
  static void advanceWeek(GameFactory& hub);
  // The whole press: money, statistics and achievements, processWeek and
  // saveAll.
  static void book(GameFactory& hub, const MatchDayFacts& facts, const MatchDayIncome& income,
                   const BookingObserver& observer = {});
  // The same from the user's report, with the amounts worked out from the
  // career's upgrades now. False, and nothing done, when the report is not
  // the user's club's.
  static bool bookReport(GameFactory& hub, const MatchReport& userReport, const BookingObserver& observer = {});
};

}  // namespace kelvray
