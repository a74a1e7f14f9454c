/*
 * Turns a finished match into changes to the career. bookReport reads the facts and works out the
 * amounts, and book then pays the money, counts the statistics and achievements, and hands over to
 * advanceWeek, which processes the week and saves. All state lives in the career passed in, so
 * booking the same report twice would pay and count it twice.
 */
#include "rules/summaries/MatchDayBooking.h"

#include <utility>

#include "model/career/AchieveType.h"
#include "model/career/GameFactory.h"
#include "model/career/StatType.h"

namespace kelvray {
namespace {

// An amount of 0 or less reaches neither the observer nor the finances, so income that was not
// earned leaves no trace. The observer is told before the entry is added, and an empty one is
// skipped.
void bookAmount(UserFinance& finance, FinanceType type, std::int32_t amount, const BookingObserver& observer) {
  if (amount <= 0) return;
  if (observer) observer(type, amount);
  finance.addEntry(type, amount);
}

}  // namespace

void MatchDayBooking::giveUserMoney(UserFinance& finance, const MatchDayIncome& income,
                                    const BookingObserver& observer) {
  using namespace finance_type;
  // The result, goal, clean-sheet and man-of-the-match bonuses share kBonuses but are booked one
  // by one: a win bonus of 500 and a goal bonus of 600 reach the observer as two amounts, not as
  // 1100.
  bookAmount(finance, kBonuses, income.matchBonusWinDrawLoss, observer);
  bookAmount(finance, kHomeGate, income.attendanceHomeMoney, observer);
  bookAmount(finance, kAwayGate, income.attendanceAwayMoney, observer);
  bookAmount(finance, kExecutiveBoxes, income.execBoxMoney, observer);
  bookAmount(finance, kClubShop, income.clubShopMoney, observer);
  bookAmount(finance, kClubBar, income.clubBarMoney, observer);
  bookAmount(finance, kBonuses, income.goalBonusMoney, observer);
  bookAmount(finance, kBonuses, income.conceededBonusMoney, observer);
  bookAmount(finance, kBonuses, income.motmBonusMoney, observer);
}

// The result comes from the income, everything else about the match from the facts, so both must
// describe the same match. A missing achievement track is skipped without holding back the
// statistics beside it.
void MatchDayBooking::handleUserStatsAndAchievements(GameFactory& hub, const MatchDayFacts& facts,
                                                     const MatchDayIncome& income) {
  UserStats& stats = hub.userStats();
  UserAchievements& achievements = hub.userAchievements();
  switch (income.matchResult) {
    case 0:
      if (Achievement* wins = achievements.get(achieve_type::kWinGames)) wins->incAndCheckValue();
      stats.incInt(stat_type::kMatchesWon, 1);
      break;
    case 2:
      stats.incInt(stat_type::kMatchesLost, 1);
      break;
    default:
      stats.incInt(stat_type::kMatchesDrawn, 1);
      break;
  }

  if (facts.isHome) {
    // A crowd only equal to the record leaves the record with its holder.
    if (StatEntry* record = stats.getStringIntEntry(stat_type::kRecordHomeAttendance);
        record && facts.attendance > record->intValue())
      record->setStr(facts.awayClubName, facts.attendance);
    stats.incLongLong(stat_type::kTotalHomeAttendance, facts.attendance);
    // The track is checked against this match's crowd, not the running total added just above.
    if (Achievement* crowd = achievements.get(achieve_type::kAttendance)) crowd->checkValue(facts.attendance);
    if (income.execBoxMoney > 0) stats.incCurrency(stat_type::kExecutiveBoxIncome, income.execBoxMoney);
    if (income.clubShopMoney > 0) stats.incCurrency(stat_type::kClubShopIncome, income.clubShopMoney);
    if (income.clubBarMoney > 0) stats.incCurrency(stat_type::kBarIncome, income.clubBarMoney);
  }

  if (Achievement* goals = achievements.get(achieve_type::kScoreGoals)) goals->addAndCheckValue(facts.userGoals);
  if (facts.motmIsUsers) stats.incInt(stat_type::kManOfTheMatchAwards, 1);
}

void MatchDayBooking::book(GameFactory& hub, const MatchDayFacts& facts, const MatchDayIncome& income,
                           const BookingObserver& observer) {
  // The money goes first and the week last; processWeek must not run before the other two steps.
  giveUserMoney(hub.userFinance(), income, observer);
  handleUserStatsAndAchievements(hub, facts, income);
  advanceWeek(hub);
}

void MatchDayBooking::advanceWeek(GameFactory& hub) {
  // Saving comes second so that the save holds the new week. The other way round, a reload would
  // bring back a career with the match booked but its week not yet processed.
  hub.processWeek();
  // Every booked week is saved (the week-24 save among them): the live
  // match and the summary cannot save on going to the background, so
  // without this a quit there would lose every week since the last save.
  hub.saveAll();
}

bool MatchDayBooking::bookReport(GameFactory& hub, const MatchReport& userReport, const BookingObserver& observer) {
  const std::optional<MatchDayFacts> facts = MatchDayFacts::fromReport(userReport, hub.userTeamUuid());
  // On false the week has not moved on and nothing was saved.
  if (!facts) return false;
  // The amounts are plain numbers fixed before book starts, so nothing that processWeek does to
  // the upgrades can alter what this match pays.
  const MatchDayIncome income =
      MatchDayIncome::calcUserFinances(*facts, MatchDayUpgrades::fromCareer(hub.userUpgrades()));
  book(hub, *facts, income, observer);
  return true;
}

}  // namespace kelvray
