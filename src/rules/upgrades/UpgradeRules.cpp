/*
 * Decides which upgrade levels a club may buy, books the purchase and turns upgrade values into
 * text. promoteUpgrade is the path of a press: it turns away shut or finished tracks, asks
 * getBlock for a limit, checks the price of one level, lets getMaxCount find how many levels fit,
 * then books them one by one. getBlock judges the track it is handed by that track's own level but
 * reads the tracks that limit it from the career, so getMaxCount can test a copy without changing
 * anything. The league place is fixed when the rules object is made.
 */
#include "rules/upgrades/UpgradeRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "model/career/AchieveType.h"
#include "model/career/GameFactory.h"
#include "model/career/GameUpgrade.h"
#include "model/career/UserAchievements.h"
#include "model/career/UserFinance.h"
#include "model/career/UserSettings.h"
#include "model/career/UserStats.h"
#include "model/career/UserUpgrades.h"
#include "model/world/GameData.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

namespace t = upgrade_type;

// Shared by every league limit, so finance and performance upgrades show this message too.
constexpr const char* kLeagueBlock = "UpgStadium_Block9";

// The value with `decimals` decimals and a "." point in every locale.
std::string fixed(float value, int decimals) {
  // The largest float has 39 digits before the point, so with the one or two decimals used here
  // the text fits. to_chars writes no terminating zero, hence the string is built from the two
  // pointers.
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, decimals);
  return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string("0");
}

bool showCurrency() { return RemoteSwitches::sharedInstance().showCurrency(); }

// A track the career does not hold counts as having 0 levels, so callers need no null check.
int maxLevelOf(const UserUpgrades& career, UpgradeType type) {
  const GameUpgrade* track = career.getUpgrade(type);
  return track ? track->getMaxLevel() : 0;
}

int currentLevelOf(const UserUpgrades& career, UpgradeType type) {
  const GameUpgrade* track = career.getUpgrade(type);
  return track ? track->getCurrentLevel() : 0;
}

// With no track the value is 0, so an upgrade capped by it is refused as soon as its next value is
// above 0.
std::int32_t currentValueOf(const UserUpgrades& career, UpgradeType type) {
  const GameUpgrade* track = career.getUpgrade(type);
  return track ? track->getCurrentValueAsInt() : 0;
}

}  // namespace

// The object refers to the career's upgrades, so later purchases move its limits, while the place
// is a copy taken now.
UpgradeRules UpgradeRules::forCareer(GameFactory& career) {
  return UpgradeRules(career.userUpgrades(), leaguePlace(career));
}

LeaguePlace UpgradeRules::leaguePlace(GameFactory& career) {
  const std::vector<SuperLeague*> leagues = career.gameData().getAllLeagues();
  // Starts as "in no league" with the count filled in; the early return below then leads to the
  // floor level as the limit.
  LeaguePlace place{-1, static_cast<int>(leagues.size())};
  const Team* club = career.userPlayer().getTeam();
  if (!club || !club->league()) return place;
  // Leagues are matched by address and the position becomes the index, so the limits rely on
  // getAllLeagues running from the top league down.
  const auto at = std::find_if(leagues.begin(), leagues.end(),
                               [club](const SuperLeague* league) { return league == club->league(); });
  if (at != leagues.end()) place.index = static_cast<int>(at - leagues.begin());
  return place;
}

// ---- Limits ----

std::optional<UpgradeBlock> UpgradeRules::getBlock(const GameUpgrade& upgrade) const {
  // A type without a case below is never refused. Whether the track is at its top is not looked at
  // here; promoteUpgrade and getMaxCount test that before they ask.
  bool allowed = true;
  const char* key = nullptr;
  switch (upgrade.uType()) {
    case t::kCashXferBudget:
    case t::kCashShirtSponsor:
      // The 6 extra levels let clubs a little below the top league finish the track too: with 100
      // levels and 52 leagues, the second league's limit is 104.
      allowed = isValidBasedoOnLeague(upgrade, 8, 6);
      key = kLeagueBlock;
      break;
    case t::kCashBonusMin:
      // The next value is compared, not the current one, and equality passes: with a highest bonus
      // of 500, a step to 500 is allowed and one to 510 is refused.
      allowed = upgrade.getNextValueAsInt() <= currentValueOf(career_, t::kCashBonusMax);
      key = "UpgFinance_Block1";
      break;
    case t::kStadiumCapacity:
      allowed = isValidBasedoOnLeague(upgrade, 30, 4);
      key = kLeagueBlock;
      break;
    case t::kStadiumAttMin:
      allowed = upgrade.getNextValueAsInt() <= currentValueOf(career_, t::kStadiumAttMax);
      key = "UpgStadium_Block1";
      break;
    case t::kStadiumAttMax:
      // Capacity caps the highest attendance, which in turn caps the lowest, so a club held back
      // on all three has to raise capacity first.
      allowed = upgrade.getNextValueAsInt() <= currentValueOf(career_, t::kStadiumCapacity);
      key = "UpgStadium_Block2";
      break;
    case t::kStadiumTicketPrice:
      allowed = isValidBasedoOnLeague(upgrade, 4, 0);
      key = kLeagueBlock;
      break;
    case t::kStadiumExecBoxAv:
      allowed = isValidBasedoOnStadiumCapacity(upgrade, -20);
      key = "UpgStadium_Block4";
      break;
    case t::kStadiumClubShop:
      allowed = isValidBasedoOnStadiumCapacity(upgrade, 5);
      key = "UpgStadium_Block6";
      break;
    case t::kStadiumBar:
      allowed = isValidBasedoOnStadiumCapacity(upgrade, 5);
      key = "UpgStadium_Block7";
      break;
    case t::kStadiumPitchSponsor:
      allowed = isValidBasedoOnStadiumCapacity(upgrade, 2);
      key = "UpgStadium_Block8";
      break;
    case t::kPerformRelegateBonus:
    case t::kPerformPromoteBonus:
    case t::kPerformTopHalfBonus:
    case t::kPerformBottomHalfBonus:
    case t::kPerformChampionsBonus:
      allowed = isValidBasedoOnLeague(upgrade, 6, 0);
      key = kLeagueBlock;
      break;
    default:
      break;
  }
  // Each case that can refuse also sets the key. A new one must do the same, as a std::string
  // cannot be built from a null pointer.
  if (allowed) return std::nullopt;
  return UpgradeBlock{key, getInvalidIcon(upgrade.uType()).value_or("")};
}

bool UpgradeRules::isValidBasedoOnLeague(const GameUpgrade& upgrade, int floorLevel, int celingLevel) const {
  // Strictly below: at a limit of 57, a track at level 56 may take one more step and then stops at
  // 57.
  return upgrade.getCurrentLevel() <
         getLevelLimitBasedOnLeague(upgrade.uType(), place_.index, floorLevel, celingLevel);
}

int UpgradeRules::getLevelLimitBasedOnLeague(UpgradeType type, int userLeagueNo, int floorLevel,
                                             int celingLevel) const {
  // A club in no league is held at the bottom league's limit.
  float x = 0.0f;
  if (userLeagueNo >= 0) {
    // In a world of one league this is 0 / 0: not a number, read as the
    // bottom. Checked before anything else touches it, since a NaN turned
    // into a level is undefined.
    x = 1.0f - static_cast<float>(userLeagueNo) / static_cast<float>(place_.count - 1);
    // The clamp also serves debugStadiumLimits, which starts at league 51 whatever the world's
    // size: with 10 leagues, 1 - 51 / 9 is about -4.7 and is held at 0.
    x = std::isnan(x) ? 0.0f : std::clamp(x, 0.0f, 1.0f);
  }
  // With 100 levels, a floor of 8, a ceiling of 6 and five leagues, index 2 gives x = 0.5 and top
  // = 106, so the limit is 8 + 0.5 * 98 = 57. The cast drops any fraction.
  const int top = maxLevelOf(career_, type) + celingLevel;
  return static_cast<int>(
      HelperMaths::map(x, 0.0f, 1.0f, static_cast<float>(floorLevel), static_cast<float>(top)));
}

bool UpgradeRules::isValidBasedoOnStadiumCapacity(const GameUpgrade& upgrade, int min) const {
  // The limit grows with the stadium's level, from `min` at level 0 to this track's own top at
  // full capacity. A negative `min` keeps the track shut at first: from -20 to 60 over 100
  // capacity levels, the limit is 0 at capacity level 25 and 20 at level 50.
  const float capacityLevel = static_cast<float>(currentLevelOf(career_, t::kStadiumCapacity));
  const float capacityTop = static_cast<float>(maxLevelOf(career_, t::kStadiumCapacity));
  const int limit = static_cast<int>(HelperMaths::map(capacityLevel, 0.0f, capacityTop, static_cast<float>(min),
                                                      static_cast<float>(upgrade.getMaxLevel())));
  return upgrade.getCurrentLevel() < limit;
}

void UpgradeRules::debugStadiumLimits(UpgradeType type, int floorLevel, int celingLevel) const {
  const GameUpgrade* track = career_.getUpgrade(type);
  if (!track) return;
  for (int league = 51; league >= 0; --league) {
    const int limit = getLevelLimitBasedOnLeague(type, league, floorLevel, celingLevel);
    platform::Console::linef("%02d: lvl:%02d  cap:%s", league, limit,
                             Helper::commasToLongLongNumber(track->getValueAsInt(limit)).c_str());
  }
  platform::Console::line("-------------------------------");
}

// ---- Buying ----

int UpgradeRules::getMaxCount(const GameUpgrade& upgrade, int desiredCount, std::int64_t balance) const {
  // Costs and limits depend on the level, so the copy has to climb for each next step to be judged
  // correctly.
  GameUpgrade trial(upgrade);
  std::int64_t total = 0;
  int levels = 0;
  while (levels < desiredCount) {
    if (trial.isMaxed()) break;
    // The running total is held against the whole balance: with prices of 100, 150 and 200 and a
    // balance of 300, the totals are 100, 250 and 450, so two levels fit.
    total += trial.getCostForCount(1);
    if (total > balance) break;
    if (!isValidPurchase(trial)) break;
    trial.levelUp();
    ++levels;
  }
  return levels;
}

UpgradePurchase UpgradeRules::promoteUpgrade(GameUpgrade& upgrade, FinanceType financeType, StatType statType,
                                             int count, UpgradeBooks books) const {
  UpgradePurchase result;
  if (upgrade.isDisabled() || upgrade.isMaxed()) return result;
  if (const std::optional<UpgradeBlock> block = getBlock(upgrade)) {
    result.outcome = UpgradePurchase::Outcome::Blocked;
    result.block = block;
    return result;
  }
  // Limits are tested before money, so a blocked upgrade shows its block message even when the
  // club could not pay either.
  const std::int64_t firstLevel = upgrade.getCostForCount(1);
  if (books.finance.getBalance() < firstLevel) {
    result.outcome = UpgradePurchase::Outcome::Unaffordable;
    result.cost = firstLevel;
    return result;
  }
  // The checks above are the ones getMaxCount makes for its first level, so a `count` of 1 or more
  // yields at least one level. The loop below relies on this figure and does not look at the
  // balance again.
  const int levels = getMaxCount(upgrade, count, books.finance.getBalance());
  Achievement* counted = books.achievements.get(achieve_type::kUpgradeXTimes);
  result.outcome = UpgradePurchase::Outcome::Bought;
  // Level by level, so each price is the one of the level as it stands.
  for (int i = 0; i < levels; ++i) {
    // Read before levelUp, which moves the track on to its next price. The finance entry is
    // negative, the statistic positive.
    const std::int64_t cost = upgrade.getCostForCount(1);
    books.finance.addEntry(financeType, -cost);
    books.stats.incCurrency(statType, cost);
    if (counted) counted->incAndCheckValue();
    upgrade.levelUp();
    ++result.levels;
    if (upgrade.isMaxed()) break;
  }
  return result;
}

// ---- Texts and pictures ----

std::string UpgradeRules::getValueFormattedString(const GameUpgrade& upgrade, int level) {
  // Both readings are taken for the level asked about, which need not be the current one; the type
  // decides which of them is shown.
  const std::int32_t whole = upgrade.getValueAsInt(level);
  const float fraction = upgrade.getValueAsFloat(level);
  switch (upgrade.uType()) {
    case t::kCashXferBudget:
    case t::kCashBonusMax:
    case t::kCashBonusMin:
    case t::kCashVaultMax:
    case t::kCashVaultSpeed:
    case t::kCashShirtSponsor:
    case t::kStadiumExecBoxCost:
    case t::kStadiumClubShop:
    case t::kStadiumBar:
    case t::kStadiumPitchSponsor:
    case t::kPerformWinGame:
    case t::kPerformDrawGame:
    case t::kPerformLoseGame:
    case t::kPerformGoalBonus:
    case t::kPerformCleanSheetBonus:
    case t::kPerformMOTM:
    case t::kPerformRelegateBonus:
    case t::kPerformPromoteBonus:
    case t::kPerformTopHalfBonus:
    case t::kPerformBottomHalfBonus:
    case t::kPerformChampionsBonus:
      return Helper::commasToMoney(whole);
    case t::kCashBonusTime:
      return fixed(fraction, 1) + " " + LanguageHelper::get("Misc_Seconds");
    case t::kCashBonusWeeks:
      return Helper::commasToLongLongNumber(whole) + " " + LanguageHelper::get("Misc_Weeks");
    case t::kCashInterest:
    case t::kMatchTicketAway:
    case t::kPerformTVRightsBonus:
    case t::kPerformMeritLeagueBonus:
      // These tracks hold fractions: 0.125 reads "12.5%".
      return fixed(fraction * 100.0f, 1) + "%";
    case t::kMatchSpeed:
      return "x" + std::to_string(whole);
    case t::kMatchAutoStart:
    case t::kMatchAutoStartHalf:
    case t::kMatchAutoEnd:
      return LanguageHelper::get(upgrade.getValueAsBool(level) ? "Misc_Yes" : "Misc_No");
    case t::kSquadCapacity:
      return std::to_string(whole);
    case t::kStadiumCapacity:
    case t::kStadiumAttMin:
    case t::kStadiumAttMax:
    case t::kStadiumExecBoxAv:
      return Helper::commasToLongLongNumber(whole);
    case t::kStadiumTicketPrice:
      return (showCurrency() ? GameOptions::getCurrencySymbol() : std::string()) + fixed(fraction, 2);
    default:
      return "";
  }
}

std::optional<std::string> UpgradeRules::getUpgradeLogo(UpgradeType type) {
  // Pictures are found by position, so they must follow the order of the type constants from
  // kFirstClubTrack on. A list that is too short still compiles and leaves null pointers at its
  // end.
  static constexpr std::array<const char*, t::kCount - t::kFirstClubTrack> kLogos = {
      "Transfer",  "MoneyBorder", "MoneyBorder", "Time",         "Weeks",      "InterestPercent",
      "VaultBorder", "VaultBorder", "Shirt",     "UnlockChopped", "KickOff",   "HalfTime",
      "FinishFlag", "Percent",    "SquadBorder", "Stadium",       "ColourFan", "ColourFan",
      "Ticket",    "ExecBox",     "ExecBox",     "Shopping",      "Beers",     "Pitch",
      "Win",       "Draw",        "Loss",        "GoalNet",       "CleanSheet", "Motm2",
      "RelegationBorder", "PromotionBorder", "HalfTop", "HalfBottom", "Tv",   "Money",
      "TrophyBorder"};
  if (type < t::kFirstClubTrack || type >= t::kCount) return std::nullopt;
  return std::string(kLogos[type - t::kFirstClubTrack]);
}

// Must cover each type getBlock can refuse; a type left out would give a block with an empty
// picture name.
std::optional<std::string> UpgradeRules::getInvalidIcon(UpgradeType type) {
  switch (type) {
    case t::kCashXferBudget:
    case t::kCashShirtSponsor:
    case t::kStadiumCapacity:
    case t::kStadiumTicketPrice:
    case t::kPerformRelegateBonus:
    case t::kPerformPromoteBonus:
    case t::kPerformTopHalfBonus:
    case t::kPerformBottomHalfBonus:
    case t::kPerformChampionsBonus:
      return "PromotionBorder";
    case t::kCashBonusMin:
      return "MoneyBorder";
    case t::kStadiumAttMin:
      return "ColourFan";
    case t::kStadiumAttMax:
    case t::kStadiumExecBoxAv:
    case t::kStadiumClubShop:
    case t::kStadiumBar:
    case t::kStadiumPitchSponsor:
      return "Stadium";
    default:
      return std::nullopt;
  }
}

// ---- Levels per press ----

int UpgradeRules::getUpgradeCount(const UserSettings& settings) {
  const int stored = settings.upgradeCount();
  return stored == 5 || stored == 10 ? stored : 1;
}

void UpgradeRules::setNextUpgradeCount(UserSettings& settings) {
  const int count = getUpgradeCount(settings);
  // Steps 1, 5, 10 and back to 1. It starts from the cleaned-up count, so a stored 7 reads as 1
  // and moves on to 5.
  settings.setUpgradeCount(count == 5 ? 10 : count == 10 ? 1 : 5);
}

std::string UpgradeRules::countCaption(int count) { return std::to_string(count) + "x"; }

}  // namespace kelvray
