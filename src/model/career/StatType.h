/*
 * Numbers the club's statistics in one unbroken run, football first and money after it, so that a
 * single boundary, kFirstMoney, separates the two lists. StatEntry archives this number, so
 * renumbering a constant would give saved entries another meaning.
 */
#pragma once

#include <cstdint>

namespace kelvray {

// The number of one of the club's all-time statistics, 0-36.
using StatType = std::int32_t;

// The two lists of the statistics screen.
enum StatGroup : std::int32_t {
  // The groups run opposite to the numbers: money is group 0 but holds types 14-36, football is
  // group 1 and holds 0-13.
  StatGroupMoney = 0,
  StatGroupFooty = 1,
};

namespace stat_type {

// Football statistics (group 1).
inline constexpr StatType kPlayersBought = 0;
inline constexpr StatType kManagersHired = 1;
inline constexpr StatType kMatchesWon = 2;
inline constexpr StatType kMatchesDrawn = 3;
inline constexpr StatType kMatchesLost = 4;
inline constexpr StatType kRecordPurchase = 5;        // player's name, price
inline constexpr StatType kRecordSale = 6;            // player's name, price
inline constexpr StatType kRecordHomeAttendance = 7;  // opponent's name, attendance
inline constexpr StatType kPromotions = 8;
inline constexpr StatType kRelegations = 9;
inline constexpr StatType kPlayersSold = 10;
inline constexpr StatType kTotalHomeAttendance = 11;
inline constexpr StatType kLeagueTitles = 12;
// Last of the football range. The next number, 14, already opens the money range, so another
// football statistic cannot simply follow here.
inline constexpr StatType kManOfTheMatchAwards = 13;

// Money statistics (group 0).
inline constexpr StatType kSpentOnPlayers = 14;
inline constexpr StatType kSpentOnManagers = 15;
inline constexpr StatType kMoneyIn = 16;
inline constexpr StatType kMoneyOut = 17;  // a negative sum
inline constexpr StatType kInterest = 18;
inline constexpr StatType kCashBonusGames = 19;
inline constexpr StatType kCashBonusWinnings = 20;
inline constexpr StatType kPlayerSales = 21;
inline constexpr StatType kTransferInUpgrades = 22;
inline constexpr StatType kTransferOutUpgrades = 23;
inline constexpr StatType kStadiumUpgrades = 24;
inline constexpr StatType kFinanceUpgrades = 25;
inline constexpr StatType kFootballUpgrades = 26;
inline constexpr StatType kTelevisionMoney = 27;
inline constexpr StatType kLeagueMerit = 28;
inline constexpr StatType kTransferBudgets = 29;
inline constexpr StatType kVaultCollections = 30;
inline constexpr StatType kPerformanceUpgrades = 31;
inline constexpr StatType kExecutiveBoxIncome = 32;
inline constexpr StatType kClubShopIncome = 33;
inline constexpr StatType kBarIncome = 34;
inline constexpr StatType kPitchSponsorship = 35;
inline constexpr StatType kShirtSponsorship = 36;

// Types from here up to kCount - 1 are money, those below are football.
inline constexpr StatType kFirstMoney = kSpentOnPlayers;
// One more than the highest type, 36; it has to grow with each statistic added at the end.
inline constexpr StatType kCount = 37;

}  // namespace stat_type

}  // namespace kelvray
