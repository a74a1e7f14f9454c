#pragma once

#include <array>
#include <cstdint>

namespace kelvray {

// The source or use of an amount of money, 0-28. Every movement of money is
// booked under one of these.
using FinanceType = std::uint32_t;

namespace finance_type {

inline constexpr FinanceType kCoinPacks = 0;  // coin packs and per-device gifts
inline constexpr FinanceType kTransferBudget = 1;
inline constexpr FinanceType kReviewReward = 2;
inline constexpr FinanceType kAchievementRewards = 3;
inline constexpr FinanceType kPlayersBought = 4;
inline constexpr FinanceType kManagersHired = 5;
inline constexpr FinanceType kInterest = 6;
inline constexpr FinanceType kTransferInUpgrades = 7;
inline constexpr FinanceType kTransferOutUpgrades = 8;
inline constexpr FinanceType kStadiumUpgrades = 9;
inline constexpr FinanceType kFinanceUpgrades = 10;
inline constexpr FinanceType kFootballUpgrades = 11;
inline constexpr FinanceType kCashBonusGame = 12;
inline constexpr FinanceType kPlayersSold = 13;
inline constexpr FinanceType kVaultCollections = 14;
inline constexpr FinanceType kHomeGate = 15;
inline constexpr FinanceType kAwayGate = 16;
inline constexpr FinanceType kPerformanceUpgrades = 17;
inline constexpr FinanceType kBonuses = 18;
inline constexpr FinanceType kTelevisionRights = 19;
inline constexpr FinanceType kLeagueMerit = 20;
inline constexpr FinanceType kExecutiveBoxes = 21;
inline constexpr FinanceType kClubShop = 22;
inline constexpr FinanceType kClubBar = 23;
inline constexpr FinanceType kPitchSponsorship = 24;
inline constexpr FinanceType kShirtSponsorship = 25;
inline constexpr FinanceType kPlayerWages = 26;  // never booked
inline constexpr FinanceType kManagerWage = 27;  // never booked
inline constexpr FinanceType kStartingMoney = 28;

inline constexpr FinanceType kCount = 29;

// Name keys by type. Types 9-13 do not follow the key order; every
// language's string table uses the keys as they are.
inline constexpr std::array<const char*, kCount> kDisplayNameKeys = {
    "FinanceKey_01", "FinanceKey_02", "FinanceKey_03", "FinanceKey_04", "FinanceKey_05", "FinanceKey_06",
    "FinanceKey_07", "FinanceKey_08", "FinanceKey_09", "FinanceKey_12", "FinanceKey_13", "FinanceKey_14",
    "FinanceKey_10", "FinanceKey_11", "FinanceKey_15", "FinanceKey_16", "FinanceKey_17", "FinanceKey_18",
    "FinanceKey_19", "FinanceKey_20", "FinanceKey_21", "FinanceKey_22", "FinanceKey_23", "FinanceKey_24",
    "FinanceKey_25", "FinanceKey_26", "FinanceKey_27", "FinanceKey_28", "FinanceKey_29"};

}  // namespace finance_type

}  // namespace kelvray
