/*
 * Lays the match-day income out as lines for display, each a text key, the values to fill into it
 * and an amount. The gate line, the result line and the closing total are present in every list,
 * while the others appear only when they earned something. Nothing is booked here, and the order
 * is that of the display, not of the booking.
 */
#include "rules/summaries/MatchDayLines.h"

#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/RemoteSwitches.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// Anything but 0 and 2 reads as a draw, matching the bonus calcUserFinances chose.
const char* resultKey(std::uint64_t matchResult) {
  switch (matchResult) {
    case 0:
      return "MatchSum_WinBonus";
    case 2:
      return "MatchSum_LossBonus";
    default:
      return "MatchSum_DrawBonus";
  }
}

}  // namespace

std::vector<MoneyLine> MatchDayLines::buildMoneyEntries(const MatchDayIncome& income, const MatchDayFacts& facts,
                                                        const MatchDayUpgrades& upgrades, bool showCurrency,
                                                        const std::string& currencySymbol) {
  std::vector<MoneyLine> lines;
  const auto price = static_cast<double>(upgrades.ticketPrice);
  if (income.attendanceHomeMoney >= 1) {
    // A price of 12.5 becomes "12.50", with the currency symbol in front only when showCurrency is
    // set.
    const std::string ticket =
        showCurrency ? platform::format("%s%.2f", currencySymbol.c_str(), price) : platform::format("%.2f", price);
    lines.push_back(
        {"MatchSum_AttHome", {Helper::commasToLongLongNumber(facts.attendance), ticket}, income.attendanceHomeMoney});
  } else {
    // An away match always shows its share, even a share of nothing.
    const float percent = upgrades.awayGateShare * 100.0f;
    // The fraction is shown as a percentage with one decimal: 0.05 gives "5.0%".
    lines.push_back(
        {"MatchSum_AttAway", {platform::format("%.1f%%", static_cast<double>(percent))}, income.attendanceAwayMoney});
  }
  // Added without a check on the amount, so a defeat that pays 0 still shows its result.
  lines.push_back({resultKey(income.matchResult), {}, income.matchBonusWinDrawLoss});
  // The count and the bonus per goal are passed as texts so the line can explain its amount, such
  // as 3 goals at 200 for 600.
  if (income.goalBonusMoney > 0)
    lines.push_back({"MatchSum_GoalBonus",
                     {Helper::commasToLongLongNumber(facts.userGoals), Helper::moneyToShorthand(upgrades.goalBonus)},
                     income.goalBonusMoney});
  if (income.conceededBonusMoney > 0) lines.push_back({"MatchSum_ConcededBonus", {}, income.conceededBonusMoney});
  if (income.motmBonusMoney > 0) lines.push_back({"MatchSum_MOTMBonus", {facts.motmName}, income.motmBonusMoney});
  if (income.execBoxMoney > 0)
    lines.push_back(
        {"MatchSum_ExecBox",
         {Helper::commasToLongLongNumber(upgrades.execBoxesAvailable), Helper::moneyToShorthand(upgrades.execBoxCost)},
         income.execBoxMoney});
  if (income.clubShopMoney > 0) lines.push_back({"MatchSum_Shop", {}, income.clubShopMoney});
  if (income.clubBarMoney > 0) lines.push_back({"MatchSum_Bar", {}, income.clubBarMoney});
  // The total is summed from the income, not from the lines above. A line left out for an amount
  // of 0 makes no difference to it.
  lines.push_back({"Season_Total", {}, income.total()});
  return lines;
}

// The currency switch and symbol are read on each call, so a list built earlier keeps the old ones
// after a change.
std::vector<MoneyLine> MatchDayLines::buildMoneyEntries(const MatchDayIncome& income, const MatchDayFacts& facts,
                                                        const MatchDayUpgrades& upgrades) {
  return buildMoneyEntries(income, facts, upgrades, RemoteSwitches::sharedInstance().showCurrency(),
                           GameOptions::getCurrencySymbol());
}

}  // namespace kelvray
