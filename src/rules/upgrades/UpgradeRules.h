#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/career/FinanceType.h"
#include "model/career/StatType.h"
#include "model/career/UpgradeType.h"

namespace kelvray {
class GameFactory;
class GameUpgrade;
class UserAchievements;
class UserFinance;
class UserSettings;
class UserStats;
class UserUpgrades;

// Why a level may not be bought yet: the message and the picture the
// player is shown. Every refused type has a picture.
struct UpgradeBlock {
  std::string messageKey;
  std::string image;
  bool operator==(const UpgradeBlock&) const = default;
};

// Where the club stands in the pyramid, which caps the league-limited
// upgrades: index 0 is the top league; -1 when the club is in no league.
struct LeaguePlace {
  int index = -1;
  int count = 0;
};

// The career's books a purchase writes to.
struct UpgradeBooks {
  UserFinance& finance;
  UserStats& stats;
  UserAchievements& achievements;
};

// What a press on a buy button came to. The screen turns it into sounds and
// dialogs; the bookings are already made.
struct UpgradePurchase {
  enum class Outcome {
    Ignored,       // shut or at its top: nothing at all happens
    Blocked,       // a limit refuses the next level: the block message
    Unaffordable,  // not even one level: the no-funds dialog
    Bought,
  };
  Outcome outcome = Outcome::Ignored;
  std::optional<UpgradeBlock> block;
  // The price of one level (Unaffordable).
  std::int64_t cost = 0;
  // Levels bought (Bought), each booked on its own.
  int levels = 0;
  bool bought() const { return outcome == Outcome::Bought; }
};

// The rules every upgrade screen shares: which levels may be bought, how
// many a press buys, what it books, and how each club upgrade's value reads.
//
// Several upgrades are held back by the club's league (a lower league
// cannot sell the dearest sponsorships) or by the stadium's size (no more
// executive boxes than the stands can hold); some must stay below another
// upgrade (the lowest attendance below the highest). Those other upgrades
// are always the career's own tracks.
class UpgradeRules {
 public:
  UpgradeRules(const UserUpgrades& career, LeaguePlace place) : career_(career), place_(place) {}
  static UpgradeRules forCareer(GameFactory& career);
  // The user club's league among all the world's leagues.
  static LeaguePlace leaguePlace(GameFactory& career);

  // ---- Limits ----
  // Nothing when the next level of `upgrade` may be bought.
  std::optional<UpgradeBlock> getBlock(const GameUpgrade& upgrade) const;
  bool isValidPurchase(const GameUpgrade& upgrade) const { return !getBlock(upgrade); }
  bool isValidBasedoOnLeague(const GameUpgrade& upgrade, int floorLevel, int celingLevel) const;
  // Levels of that type are bought only below this: `floorLevel` in the
  // bottom league, the track's highest level + `celingLevel` in the top
  // one, spread evenly between.
  int getLevelLimitBasedOnLeague(UpgradeType type, int userLeagueNo, int floorLevel, int celingLevel) const;
  bool isValidBasedoOnStadiumCapacity(const GameUpgrade& upgrade, int min) const;
  // The limit for each league from the 52nd up to the top, on the console.
  void debugStadiumLimits(UpgradeType type, int floorLevel, int celingLevel) const;

  // ---- Buying ----
  // How many of the next `desiredCount` levels the club may buy with
  // `balance`: tried on a copy, level by level, stopping at the top, at the
  // money and at any limit. The track itself is not touched.
  int getMaxCount(const GameUpgrade& upgrade, int desiredCount, std::int64_t balance) const;
  // Buys up to `count` levels, booking each one on its own: the money under
  // `financeType`, the statistic under `statType`, one count on the
  // upgrades achievement.
  UpgradePurchase promoteUpgrade(GameUpgrade& upgrade, FinanceType financeType, StatType statType, int count,
                                 UpgradeBooks books) const;

  // ---- Texts and pictures ----
  // The club upgrade's value at `level` as the player reads it; empty for
  // the per-role tracks.
  static std::string getValueFormattedString(const GameUpgrade& upgrade, int level);
  static std::optional<std::string> getUpgradeLogo(UpgradeType type);
  static std::optional<std::string> getInvalidIcon(UpgradeType type);

  // ---- Levels per press ----
  // Only 1, 5 and 10 are offered; anything else a save holds reads as 1, so
  // a press always buys something.
  static int getUpgradeCount(const UserSettings& settings);
  static void setNextUpgradeCount(UserSettings& settings);
  // "1x", "5x", "10x".
  static std::string countCaption(int count);

 private:
  const UserUpgrades& career_;
  LeaguePlace place_;
};

}  // namespace kelvray
