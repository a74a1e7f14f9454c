#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/common/MoneyLine.h"

namespace kelvray {
class GameFactory;
class UserUpgrades;

// The upgrade values season-end money is worked out from, read once.
struct SeasonEndUpgrades {
  float meritLeagueBonus = 0;        // Upgrade_PerformMeritLeagueBonus, a fraction of the merit money
  std::int32_t topHalfBonus = 0;     // Upgrade_PerformTopHalfBonus
  std::int32_t bottomHalfBonus = 0;  // Upgrade_PerformBottomHalfBonus
  std::int32_t relegateBonus = 0;    // Upgrade_PerformRelegateBonus
  std::int32_t promoteBonus = 0;     // Upgrade_PerformPromoteBonus
  std::int32_t championsBonus = 0;   // Upgrade_PerformChampionsBonus

  static SeasonEndUpgrades fromCareer(const UserUpgrades& upgrades);
};

// How the user's club finished its league, read from the final table before
// the season turns.
struct SeasonEndFacts {
  // 0-based final position.
  std::int32_t leaguePos = 0;
  int clubCount = 0;
  std::int32_t meritPayment = 0;
  bool isRelegated = false;
  // Among the league's promotion clubs (a champion of a lower league is).
  bool isPromoted = false;
  bool isChampion = false;
  // The league among all the world's leagues, and how many there are.
  int leagueIndex = 0;
  int leagueCount = 0;
  std::int32_t points = 0;

  // Nothing when the user's club is in no league.
  static std::optional<SeasonEndFacts> fromCareer(GameFactory& hub);
};

// The user's six season-end amounts, in whole currency units, 0 when not
// earned. The promotion amount carries the champion's bonus instead for a
// champion, in every league.
struct SeasonEndPayout {
  std::int32_t leaguePos = 0;
  std::int32_t meritPayment = 0;
  std::int32_t meritBonus = 0;
  std::int32_t topHalfBonus = 0;
  std::int32_t bottomHalfBonus = 0;
  std::int32_t relegatedBonus = 0;
  std::int32_t promotedBonus = 0;

  // The six summed in 32 bits.
  std::int32_t total() const;

  // The merit bonus is the merit money times the bonus fraction, worked out
  // in double precision and cut toward zero.
  static SeasonEndPayout calcUserFinances(const SeasonEndFacts& facts, const SeasonEndUpgrades& upgrades);
  // In order, the total last: merit (even at 0), then the merit bonus,
  // promotion or title, relegation, top and bottom half when above 0.
  static std::vector<MoneyLine> buildMoneyEntries(const SeasonEndPayout& payout, const SeasonEndUpgrades& upgrades);
};

}  // namespace kelvray
