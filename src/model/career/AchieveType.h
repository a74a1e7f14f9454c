#pragma once

#include <cstdint>

namespace kelvray {

// The number of an achievement track, 0-10.
using AchieveType = std::int32_t;

namespace achieve_type {

inline constexpr AchieveType kHaveCash = 0;       // the balance after a positive booking
inline constexpr AchieveType kSellPlayers = 1;    // players sold
inline constexpr AchieveType kBuyPlayers = 2;     // players bought
inline constexpr AchieveType kHireManagers = 3;   // managers hired
inline constexpr AchieveType kAttendance = 4;     // a home match's attendance
inline constexpr AchieveType kSellFee = 5;        // a sale price
inline constexpr AchieveType kBuyFee = 6;         // a purchase price
inline constexpr AchieveType kScoreGoals = 7;     // the club's goals, all matches
inline constexpr AchieveType kWinGames = 8;       // matches won
inline constexpr AchieveType kReachLeague = 9;    // leagues climbed, counted from the bottom
inline constexpr AchieveType kUpgradeXTimes = 10; // upgrade levels bought

inline constexpr AchieveType kCount = 11;

}  // namespace achieve_type

}  // namespace kelvray
