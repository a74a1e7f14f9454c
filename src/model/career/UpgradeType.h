#pragma once

#include <cstdint>

namespace kelvray {

// The number of an upgrade track, 0-72. Types 0-35 are four blocks of nine
// per-role tracks, each block in the role order manager, GK, DL, DC, DR, ML,
// MC, MR, AT; types 36-72 are the club's own tracks.
using UpgradeType = std::uint32_t;

namespace upgrade_type {

// First type of each per-role block (the manager's track); the GK's track
// follows, then the other roles in order.
inline constexpr UpgradeType kPlayerInterest = 0;  // highest reputation still interested in the club
inline constexpr UpgradeType kPlayerBuy = 9;       // purchase discount (fraction)
inline constexpr UpgradeType kPlayerXferList = 18; // transfer-list bid speed (weeks per week)
inline constexpr UpgradeType kPlayerSell = 27;     // sale premium (fraction)
inline constexpr UpgradeType kRolesPerBlock = 9;

inline constexpr UpgradeType kCashXferBudget = 36;
inline constexpr UpgradeType kCashBonusMax = 37;
inline constexpr UpgradeType kCashBonusMin = 38;
inline constexpr UpgradeType kCashBonusTime = 39;
inline constexpr UpgradeType kCashBonusWeeks = 40;
inline constexpr UpgradeType kCashInterest = 41;
inline constexpr UpgradeType kCashVaultMax = 42;
inline constexpr UpgradeType kCashVaultSpeed = 43;
inline constexpr UpgradeType kCashShirtSponsor = 44;
inline constexpr UpgradeType kMatchSpeed = 45;
inline constexpr UpgradeType kMatchAutoStart = 46;
inline constexpr UpgradeType kMatchAutoStartHalf = 47;
inline constexpr UpgradeType kMatchAutoEnd = 48;
inline constexpr UpgradeType kMatchTicketAway = 49;
inline constexpr UpgradeType kSquadCapacity = 50;
inline constexpr UpgradeType kStadiumCapacity = 51;
inline constexpr UpgradeType kStadiumAttMin = 52;
inline constexpr UpgradeType kStadiumAttMax = 53;
inline constexpr UpgradeType kStadiumTicketPrice = 54;
inline constexpr UpgradeType kStadiumExecBoxAv = 55;
inline constexpr UpgradeType kStadiumExecBoxCost = 56;
inline constexpr UpgradeType kStadiumClubShop = 57;
inline constexpr UpgradeType kStadiumBar = 58;
inline constexpr UpgradeType kStadiumPitchSponsor = 59;
inline constexpr UpgradeType kPerformWinGame = 60;
inline constexpr UpgradeType kPerformDrawGame = 61;
inline constexpr UpgradeType kPerformLoseGame = 62;
inline constexpr UpgradeType kPerformGoalBonus = 63;
inline constexpr UpgradeType kPerformCleanSheetBonus = 64;
inline constexpr UpgradeType kPerformMOTM = 65;
inline constexpr UpgradeType kPerformRelegateBonus = 66;
inline constexpr UpgradeType kPerformPromoteBonus = 67;
inline constexpr UpgradeType kPerformTopHalfBonus = 68;
inline constexpr UpgradeType kPerformBottomHalfBonus = 69;
inline constexpr UpgradeType kPerformTVRightsBonus = 70;
inline constexpr UpgradeType kPerformMeritLeagueBonus = 71;
inline constexpr UpgradeType kPerformChampionsBonus = 72;

inline constexpr UpgradeType kFirstClubTrack = kCashXferBudget;
inline constexpr UpgradeType kCount = 73;

}  // namespace upgrade_type

}  // namespace kelvray
