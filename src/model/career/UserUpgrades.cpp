/*
 * Looks up a career's upgrade tracks by type, works out overall progress from their levels, and
 * saves and restores them. Types run as blocks of per-role tracks followed by the club tracks, so
 * role codes and name keys are matched to types by arithmetic alone. The ordinary methods work on
 * this object's own tracks, while the static role lookups go through the hub to the career being
 * played. Loading relies on the catalogue having been built first: it changes levels and adds no
 * tracks.
 */
#include "model/career/UserUpgrades.h"

#include <array>
#include <cstdint>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;
namespace t = upgrade_type;

namespace {

// Name keys of the club tracks, types 36-72 in order.
constexpr std::array<const char*, t::kCount - t::kFirstClubTrack> kDisplayNameKeys = {
    "Upgrade_CashXferBudget",       "Upgrade_CashBonusMax",         "Upgrade_CashBonusMin",
    "Upgrade_CashBonusTime",        "Upgrade_CashBonusWeeks",       "Upgrade_CashInterest",
    "Upgrade_CashVaultMax",         "Upgrade_CashVaultSpeed",       "Upgrade_CashShirtSponsor",
    "Upgrade_MatchSpeed",           "Upgrade_MatchAutoStart",       "Upgrade_MatchAutoStartHalf",
    "Upgrade_MatchAutoEnd",         "Upgrade_MatchTicketAway",      "Upgrade_SquadCapacity",
    "Upgrade_StadiumCapacity",      "Upgrade_StadiumAttMin",        "Upgrade_StadiumAttMax",
    "Upgrade_StadiumTicketPrice",   "Upgrade_StadiumExecBoxAv",     "Upgrade_StadiumExecBoxCost",
    "Upgrade_StadiumClubShop",      "Upgrade_StadiumBar",           "Upgrade_StadiumPitchSponsor",
    "Upgrade_PerformWinGame",       "Upgrade_PerformDrawGame",      "Upgrade_PerformLoseGame",
    "Upgrade_PerformGoalBonus",     "Upgrade_PerformCleanSheetBonus", "Upgrade_PerformMOTM",
    "Upgrade_PerformRelegateBonus", "Upgrade_PerformPromoteBonus",  "Upgrade_PerformTopHalfBonus",
    "Upgrade_PerformBottomHalfBonus", "Upgrade_PerformTVRightsBonus", "Upgrade_PerformMeritLeagueBonus",
    "Upgrade_PerformChampionsBonus"};

std::vector<UpgradeType> block(UpgradeType first) {
  std::vector<UpgradeType> keys;
  for (UpgradeType type = first; type < first + t::kRolesPerBlock; ++type) keys.push_back(type);
  return keys;
}

// The block's track for a role code: the manager's comes first in a block,
// then GK ... AT.
GameUpgrade* roleTrack(UpgradeType first, int role) {
  // Role codes put the manager last but a block holds that track first, so the others shift by
  // one: role 0 gives first + 1, role 7 gives first + 8 and role 8 gives first itself. Other codes
  // are turned away here, as they would land on another block's track.
  if (role < 0 || role > 8) return nullptr;
  const UpgradeType offset = role == 8 ? 0 : static_cast<UpgradeType>(role) + 1;
  return UserUpgrades::getCareerUpgrade(first + offset);
}

}  // namespace

// The pointer leads into this object's own map. buildUpgrades and newGame replace the whole map,
// so look the track up again after either.
GameUpgrade* UserUpgrades::getUpgrade(UpgradeType type) {
  const auto it = gameUpgrades_.find(type);
  return it == gameUpgrades_.end() ? nullptr : &it->second;
}

const GameUpgrade* UserUpgrades::getUpgrade(UpgradeType type) const {
  const auto it = gameUpgrades_.find(type);
  return it == gameUpgrades_.end() ? nullptr : &it->second;
}

GameUpgrade* UserUpgrades::getCareerUpgrade(UpgradeType type) {
  return GameFactory::sharedInstance().userUpgrades().getUpgrade(type);
}

// The result is a fraction, not a number out of 100: 30 levels reached of 120 gives 0.25. Levels
// are summed before dividing, so a track with many levels weighs more than a short one.
float UserUpgrades::getAsPercentComplete() const {
  std::int64_t reached = 0;
  std::int64_t highest = 0;
  for (const auto& [type, upgrade] : gameUpgrades_) {
    reached += upgrade.getCurrentLevel();
    highest += upgrade.getMaxLevel();
  }
  return highest > 0 ? static_cast<float>(reached) / static_cast<float>(highest) : 0.0f;
}

const char* UserUpgrades::getDisplayNameKey(UpgradeType type) {
  // The name array starts at the first club track, so type 36 reads index 0 and type 72 reads
  // index 36. This check keeps the index inside it.
  if (type < t::kFirstClubTrack || type >= t::kCount) return nullptr;
  return kDisplayNameKeys[type - t::kFirstClubTrack];
}

std::string UserUpgrades::getDisplayName(UpgradeType type) {
  const char* key = getDisplayNameKey(type);
  // A std::string must not be built from a null pointer, hence the separate empty result.
  return key ? LanguageHelper::get(key) : std::string();
}

int UserUpgrades::getFootyRole(UpgradeType type) {
  // Undoes the shift made in roleTrack: type 1 gives 0 and type 9, the second block's manager,
  // gives 8. Type 0 is left to the last line, since subtracting 1 would take it below the range.
  if (type >= 1 && type < t::kFirstClubTrack) return static_cast<int>((type - 1) % t::kRolesPerBlock);
  return 8;
}

std::vector<UpgradeType> UserUpgrades::getPlayerInterestKeys() { return block(t::kPlayerInterest); }
std::vector<UpgradeType> UserUpgrades::getPlayerBuyKeys() { return block(t::kPlayerBuy); }
std::vector<UpgradeType> UserUpgrades::getPlayerXferListKeys() { return block(t::kPlayerXferList); }
std::vector<UpgradeType> UserUpgrades::getPlayerSellKeys() { return block(t::kPlayerSell); }

GameUpgrade* UserUpgrades::getBuyUpgradeForRole(int role) { return roleTrack(t::kPlayerBuy, role); }
GameUpgrade* UserUpgrades::getXferListUpgradeForRole(int role) { return roleTrack(t::kPlayerXferList, role); }
GameUpgrade* UserUpgrades::getSellUpgradeForRole(int role) { return roleTrack(t::kPlayerSell, role); }

void UserUpgrades::debug() const {
  const std::string line(19, '-');
  Console::line(line);
  for (const auto& [type, upgrade] : gameUpgrades_) upgrade.debug();
  Console::line(line);
}

void UserUpgrades::encodeWithCoder(platform::KeyedArchiver& coder) const {
  platform::NumberDictionary saved;
  for (const auto& [type, upgrade] : gameUpgrades_)
    saved.emplace(static_cast<std::int64_t>(type), platform::KeyedArchiver::valueOf(upgrade));
  coder.encodeValue(Helper::toPersistKey(*this, 0), platform::Value(std::move(saved)));
}

void UserUpgrades::initWithCoder(const platform::KeyedUnarchiver& coder) {
  // The unarchiver makes this object with its plain constructor, so the
  // tracks are already a fresh catalogue with newly drawn start levels.
  const std::string key = Helper::toPersistKey(*this, 0);
  const platform::Value* saved = coder.decodeValue(key);
  if (!saved || saved->isNil()) return;
  const platform::NumberDictionary* levels = saved->numberDictionary();
  if (!levels) {
    coder.fail("field " + key + " is not a dictionary keyed by number");
    return;
  }
  for (const auto& [type, entry] : *levels) {
    const auto upgrade = coder.objectFrom<GameUpgrade>(entry);
    if (coder.failed()) return;
    // The range is checked on the 64-bit key, before the cast, so that a large number cannot be
    // narrowed into a valid type.
    if (!upgrade || type < 0 || type >= t::kCount) continue;
    if (GameUpgrade* track = getUpgrade(static_cast<UpgradeType>(type)))
      track->setCurrentLevel(upgrade->getCurrentLevel());
  }
}

}  // namespace kelvray
