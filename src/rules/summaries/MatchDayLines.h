#pragma once

#include <string>
#include <vector>

#include "rules/summaries/MatchDayIncome.h"
#include "rules/common/MoneyLine.h"

namespace kelvray {

// The lines of the match-day money table.
class MatchDayLines {
 public:
  // In order, the total last: the gate (home, or the away share in its
  // place), the result bonus (even at 0), then the goal, clean-sheet and
  // man-of-the-match bonuses, boxes, shop and bar when above 0. The ticket
  // price carries the currency symbol when `showCurrency` is on.
  static std::vector<MoneyLine> buildMoneyEntries(const MatchDayIncome& income, const MatchDayFacts& facts,
                                                  const MatchDayUpgrades& upgrades, bool showCurrency,
                                                  const std::string& currencySymbol);
  // The same with the game's currency switch and symbol.
  static std::vector<MoneyLine> buildMoneyEntries(const MatchDayIncome& income, const MatchDayFacts& facts,
                                                  const MatchDayUpgrades& upgrades);
};

}  // namespace kelvray
