/*
 * Turns transfers, hirings and calendar steps into changes across the career: people move between
 * clubs, and the finance, statistics, achievements and inbox of the shared GameFactory receive the
 * matching entries. The club is held by uuid and looked up on each use, so no pointer to it is
 * kept. Listed players wait in playerTransfers_ until the weekly step attaches a bid; sellPlayer
 * then accepts that bid and drops the entry.
 */
#include "model/career/UserPlayer.h"

#include <algorithm>
#include <cmath>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;
namespace f = finance_type;
namespace s = stat_type;
namespace a = achieve_type;
namespace u = upgrade_type;

namespace {

// The week (0-based) in which the board says what it expects this season.
constexpr std::int32_t kExpectationWeek = 3;
// A bidder is picked among at least this many clubs of about the player's
// reputation.
constexpr int kBiddersNeeded = 3;

GameFactory& hub() { return GameFactory::sharedInstance(); }

void post(const std::string& from, const std::string& fromTitle, const std::string& message, const char* icon) {
  // The icon must not be null, since a std::string is built from it.
  hub().userMessages().addMessageFrom(from, fromTitle, message, std::string(icon));
}

// A record price (purchase or sale) goes to the player when it beats the
// standing one.
void offerRecord(StatType type, const FootyPlayer& player, std::int32_t price) {
  StatEntry* record = hub().userStats().getStringCurrencyEntry(type);
  // Only a higher price counts: a sale at 500 against a standing 500 leaves the earlier player's
  // name in place. Records start at 0, so a free transfer sets none.
  if (record && record->longLongValue() < price) record->setStr(player.getName(), price);
}

void countAchievement(AchieveType type) {
  if (Achievement* track = hub().userAchievements().get(type)) track->incAndCheckValue();
}

void offerAchievement(AchieveType type, std::int64_t value) {
  if (Achievement* track = hub().userAchievements().get(type)) track->checkValue(value);
}

// A club without a league, or in a league of another kind, gives nullptr as well; callers then
// skip their message.
SuperLeague* leagueOf(const Team* club) { return club ? dynamic_cast<SuperLeague*>(club->league()) : nullptr; }

}  // namespace

Team* UserPlayer::getTeam() const { return teamUUID_ < 0 ? nullptr : hub().gameData().getTeamWithUUID(teamUUID_); }

void UserPlayer::buyPlayer(FootyPlayer& player, std::int64_t cost) {
  // Narrowed once, so finance, statistics, record and achievement all work from the same figure.
  const auto price = static_cast<std::int32_t>(cost);
  GameFactory& career = hub();
  // Finance takes spending as a negative amount, while the statistic below adds the same price as
  // a positive one.
  career.userFinance().addEntry(f::kPlayersBought, -static_cast<std::int64_t>(price));
  player.transferPlayer(getTeam());
  career.userStats().incInt(s::kPlayersBought, 1);
  career.userStats().incCurrency(s::kSpentOnPlayers, price);
  offerRecord(s::kRecordPurchase, player, price);
  countAchievement(a::kBuyPlayers);
  offerAchievement(a::kBuyFee, price);
}

// Unlike a player purchase, a hiring sets no record and offers no fee to the achievements; only
// the number of hirings counts there.
void UserPlayer::buyManager(FootyManager& manager, std::int32_t cost) {
  GameFactory& career = hub();
  career.userFinance().addEntry(f::kManagersHired, -static_cast<std::int64_t>(cost));
  manager.transferManager(getTeam());
  career.userStats().incInt(s::kManagersHired, 1);
  career.userStats().incCurrency(s::kSpentOnManagers, cost);
  countAchievement(a::kHireManagers);
}

bool UserPlayer::sellPlayer(const PlayerTransfer& transfer, std::int64_t cost) {
  // The entry is matched by address, not by player, so the caller must pass the very object held
  // in this list; a copy of it is refused.
  const auto entry = std::find_if(playerTransfers_.begin(), playerTransfers_.end(),
                                  [&](const auto& listed) { return listed.get() == &transfer; });
  // Selling without a bidder would hand the player to no club at all.
  Team* bidder = transfer.isBid() ? transfer.getTeam() : nullptr;
  // Bidder and player are both read before the erase below, which destroys the entry they come
  // from.
  FootyPlayer* player = transfer.getPlayer();
  if (entry == playerTransfers_.end() || !bidder || !player) {
    Console::linef("Sale refused: player %d has no bid to accept", transfer.playerUuid());
    return false;
  }
  // Every refusal lies above this point, so a sale that is turned down has moved nobody and booked
  // nothing.
  const auto price = static_cast<std::int32_t>(cost);
  if (Team* club = getTeam()) club->removePlayer(*player);
  playerTransfers_.erase(entry);  // `transfer` is gone from here on
  bidder->addPlayer(*player);

  GameFactory& career = hub();
  career.userFinance().addEntry(f::kPlayersSold, price);
  career.userStats().incInt(s::kPlayersSold, 1);
  career.userStats().incCurrency(s::kPlayerSales, price);
  offerRecord(s::kRecordSale, *player, price);
  countAchievement(a::kSellPlayers);
  offerAchievement(a::kSellFee, price);
  return true;
}

void UserPlayer::addPlayerToXferList(const FootyPlayer& player) {
  // Keeps one entry per player. The lookups by uuid stop at the first match, so a second entry
  // would stay hidden behind the first.
  if (isPlayerXferListed(player)) return;
  Team* club = getTeam();
  // Without a club there is no squad to ask, and status 0 is used.
  const int squadStatus = club ? club->getSquadStatusForPlayer(player) : 0;
  playerTransfers_.push_back(std::make_unique<PlayerTransfer>(player.uuid(), squadStatus));
}

void UserPlayer::removePlayerTransfer(const FootyPlayer& player) {
  const auto entry = std::find_if(playerTransfers_.begin(), playerTransfers_.end(),
                                  [&](const auto& listed) { return listed->playerUuid() == player.uuid(); });
  // Erasing end() is undefined, so a player who is not listed is passed over.
  if (entry != playerTransfers_.end()) playerTransfers_.erase(entry);
}

bool UserPlayer::isPlayerXferListed(const FootyPlayer& player) const {
  return getTransferForPlayerUUID(player.uuid()) != nullptr;
}

bool UserPlayer::isPlayerBidReceived(const FootyPlayer& player) const {
  const PlayerTransfer* transfer = getTransferForPlayerUUID(player.uuid());
  return transfer && transfer->isBid();
}

int UserPlayer::getBidCount() const {
  return static_cast<int>(
      std::count_if(playerTransfers_.begin(), playerTransfers_.end(), [](const auto& t) { return t->isBid(); }));
}

// The list keeps ownership: the pointer is good only until the entry is sold or removed, or the
// list is loaded again.
PlayerTransfer* UserPlayer::getTransferForPlayerUUID(std::int32_t uuid) const {
  for (const auto& transfer : playerTransfers_)
    if (transfer->playerUuid() == uuid) return transfer.get();
  return nullptr;
}

void UserPlayer::resetCashBonusWeeks() { cashBonusWeeks_ = hub().upgradeValueAsInt(u::kCashBonusWeeks); }

void UserPlayer::weeklyProcessing() {
  addSeasonExpectationMessage();
  handleTransferBids();
  // Stops at 0, the exact value isCashBonusAvailable tests; a count below 0 would hide the bonus
  // game. From 5, five weekly steps make it available.
  if (cashBonusWeeks_ > 0) --cashBonusWeeks_;
}

void UserPlayer::newSeason() {
  // The amount depends on the league the club is in when this runs, so clubs must already stand in
  // their new leagues.
  addTvRightsMessage();
  if (Team* club = getTeam()) club->recalcReputation();
}

void UserPlayer::handleTransferBids() {
  for (const auto& transfer : playerTransfers_) {
    FootyPlayer* player = transfer->getPlayer();
    if (!player) continue;
    Console::linef("Listed: %.1f - %s", static_cast<double>(transfer->bidWeeks()), player->getName().c_str());
    // A bid that has arrived stays as it is: no rival bidder is sought while the entry remains
    // listed.
    if (transfer->isBid()) continue;

    const GameUpgrade* speed = UserUpgrades::getXferListUpgradeForRole(static_cast<int>(player->role()));
    // One week passes, plus the upgrade value for the player's role. With a value of 0.5, bid
    // weeks of 3.0 fall to 1.5 and then to 0.0, so a bidder is sought in the second week instead
    // of the third.
    const float weeksPassed = 1.0f + (speed ? speed->getCurrentValueAsFloat() : 0.0f);
    transfer->setBidWeeks(transfer->bidWeeks() - weeksPassed);
    if (transfer->bidWeeks() > 0.0f) continue;

    Team* bidder = hub().gameData().getSuitableTeamForPlayer(*player, true, kBiddersNeeded);
    // The weeks are left at 0 or below, which is what brings the next pass to this search again.
    if (!bidder) continue;  // no club fits this week; he stays listed
    transfer->teamBid(bidder->uuid());
    post(LanguageHelper::get("UserPlr_BidFrom"), LanguageHelper::get("UserPlr_BidTile"),
         LanguageHelper::get("UserPlr_BidMsg",
                             {Helper::moneyToShorthand(player->getValuation()), bidder->name(), player->getName()}),
         "Transfer");
  }
}

void UserPlayer::addSeasonExpectationMessage() {
  // Testing for equality posts the message once a season, as the week passes through this value.
  if (hub().userSeason().weekOfYearNo() != kExpectationWeek) return;
  Team* club = getTeam();
  SuperLeague* league = leagueOf(club);
  if (!league) return;
  const std::vector<Team*> byReputation = SortHelper::sortTeamsByReputation(league->getTeams());
  const auto at = std::find(byReputation.begin(), byReputation.end(), club);
  if (at == byReputation.end()) return;
  // The place is 0-based in the sorted order: the first club gives 0 and the third gives 2.
  const auto place = static_cast<int>(at - byReputation.begin());
  post(LanguageHelper::get("MessageF_001"), LanguageHelper::get("MessageT_001"),
       LanguageHelper::get(league->getExpectationStringForPos(place)), "ColourFan");
}

void UserPlayer::addTvRightsMessage() {
  const SuperLeague* league = leagueOf(getTeam());
  if (!league) return;
  const std::int32_t base = league->getTVMoney();
  const float bonus = hub().upgradeValueAsFloat(u::kPerformTVRightsBonus);
  std::int64_t amount = base;
  // The bonus is a fraction of the base, and any part of a unit is dropped: a base of 1001 with a
  // bonus of 0.25 adds 250, for 1251 in all. The booking, the message and the statistic all use
  // this total.
  if (bonus > 0.0f) amount += static_cast<std::int64_t>(std::trunc(static_cast<double>(base) * bonus));

  GameFactory& career = hub();
  career.userFinance().addEntry(f::kTelevisionRights, amount);
  post(LanguageHelper::get("MessageF_002"), "", LanguageHelper::get("Message_0014", {Helper::moneyToShorthand(amount)}),
       "Tv");
  career.userStats().incCurrency(s::kTelevisionMoney, amount);
}

void UserPlayer::debug() const {
  const std::string line(39, '-');
  Console::line(line);
  Console::linef("_teamUUID               : %d", teamUUID_);
  Console::linef("_cashBonusWeeks         : %d", cashBonusWeeks_);
  Console::linef("_playerTransfers        : %d", static_cast<int>(playerTransfers_.size()));
  Console::line(line);
}

// The numbers in the keys tie each field to its place in a save. initWithCoder must read the same
// ones, so give a new field a new number and leave these alone.
void UserPlayer::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32("UserPlayer.0", teamUUID_);
  coder.encodeObjects("UserPlayer.1", playerTransfers_);
  coder.encodeInt32("UserPlayer.2", cashBonusWeeks_);
}

void UserPlayer::initWithCoder(const platform::KeyedUnarchiver& coder) {
  teamUUID_ = coder.decodeInt32("UserPlayer.0");
  playerTransfers_ = coder.decodeObjects<PlayerTransfer>("UserPlayer.1");
  cashBonusWeeks_ = coder.decodeInt32("UserPlayer.2");
}

}  // namespace kelvray
