#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/MatchReport.h"
#include "rules/common/MoneyLine.h"

namespace kelvray {
class UserUpgrades;

// The upgrade values match-day money is worked out from, read once.
struct MatchDayUpgrades {
  std::int32_t winBonus = 0;            // Upgrade_PerformWinGame
  std::int32_t drawBonus = 0;           // Upgrade_PerformDrawGame
  std::int32_t lossBonus = 0;           // Upgrade_PerformLoseGame
  float ticketPrice = 0;                // Upgrade_StadiumTicketPrice
  float awayGateShare = 0;              // Upgrade_MatchTicketAway, a fraction
  std::int32_t execBoxesAvailable = 0;  // Upgrade_StadiumExecBoxAv
  std::int32_t execBoxCost = 0;         // Upgrade_StadiumExecBoxCost
  std::int32_t clubShop = 0;            // Upgrade_StadiumClubShop
  std::int32_t clubBar = 0;             // Upgrade_StadiumBar
  std::int32_t goalBonus = 0;           // Upgrade_PerformGoalBonus, per goal
  std::int32_t cleanSheetBonus = 0;     // Upgrade_PerformCleanSheetBonus
  std::int32_t motmBonus = 0;           // Upgrade_PerformMOTM

  static MatchDayUpgrades fromCareer(const UserUpgrades& upgrades);
};

// What the user's match was, from the user's side.
struct MatchDayFacts {
  // 0 won, 1 drawn, 2 lost.
  std::uint64_t matchResult = 1;
  bool isHome = false;
  std::int32_t userGoals = 0;
  std::int32_t opponentGoals = 0;
  std::int32_t attendance = 0;
  // The man of the match plays for the user's club.
  bool motmIsUsers = false;
  std::string motmName;
  // Who the record attendance is held against.
  std::string awayClubName;

  // The report of the first fixture of the week the user's club plays in;
  // null when none does.
  static MatchReportPtr getUserReport(const MatchReportList& weeklyReports);
  // Nothing when the report's fixture does not involve that club.
  static std::optional<MatchDayFacts> fromReport(const MatchReport& report, int userTeamUuid);
};

// The user's nine match-day amounts, in whole currency units, 0 when not
// earned.
struct MatchDayIncome {
  std::uint64_t matchResult = 1;
  std::int32_t matchBonusWinDrawLoss = 0;
  std::int32_t attendanceHomeMoney = 0;
  std::int32_t attendanceAwayMoney = 0;
  std::int32_t execBoxMoney = 0;
  std::int32_t clubShopMoney = 0;
  std::int32_t clubBarMoney = 0;
  std::int32_t goalBonusMoney = 0;
  std::int32_t conceededBonusMoney = 0;
  std::int32_t motmBonusMoney = 0;

  // The nine summed in 32 bits.
  std::int32_t total() const;

  // The gate is worked out in single precision and cut toward zero; every
  // other amount is a 32-bit integer product.
  static MatchDayIncome calcUserFinances(const MatchDayFacts& facts, const MatchDayUpgrades& upgrades);
};

}  // namespace kelvray
