/*
 * Works out what a league pays, moves clubs to the neighbouring leagues and grades a club's
 * expected place. The money starts from one number, the outfield valuation at the league's
 * reputation; three amounts are derived from it and stored, and merit payments are later worked
 * out from the stored ones. Neighbours are asked of the region each time, so a league without a
 * region has none and no club leaves it. What happens to the user's club is also recorded in the
 * current career.
 */
#include "model/world/SuperLeague.h"

#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "model/world/CareerLink.h"
#include "model/world/GridLookup.h"
#include "model/world/Region.h"
#include "model/world/Team.h"

namespace kelvray {
namespace {

// Amounts keep their two leading digits: 12,345,678 pays 12,000,000.
constexpr int kMoneyDigits = 2;

std::int32_t twoDigits(std::int64_t amount) {
  return static_cast<std::int32_t>(Helper::roundDownToMostSignificantDigits(amount, kMoneyDigits));
}

// The worth of an outfield player at a league's reputation, whole.
std::int32_t valuationAt(float reputation) {
  return static_cast<std::int32_t>(GridLookupManager::sharedInstance().lookupGrid(kGridOutfieldValuation, reputation));
}

bool isUserTeam(const Team& club) { return club.uuid() == CareerLink::current().userTeamUuid(); }

}  // namespace

// ---- Money ----

SuperLeague::Finances SuperLeague::financesForValuation(std::int32_t valuation) {
  // A valuation of 12,345,678 gives 12,000,000 of television money, an upper merit of 12,345,678 +
  // 3 * 1,234,567 = 16,049,379 and a lower one of 1,604,937. The merit bounds stay unrounded here;
  // rounding comes when a place is paid.
  Finances finances;
  finances.tvMoney = twoDigits(valuation);
  finances.meritUpper = valuation + (valuation / 10) * 3;
  finances.meritLower = generateMeritLowerMoney(finances.meritUpper);
  return finances;
}

SuperLeague::Finances SuperLeague::financesForReputation(float reputation) {
  return financesForValuation(valuationAt(reputation));
}

void SuperLeague::generateFinances() {
  tvMoney_ = generateTVMoney();
  meritUpper_ = generateMeritUpperMoney();
  // Uses the upper amount set on the line before, so the order matters.
  meritLower_ = generateMeritLowerMoney(meritUpper_);
}

std::int32_t SuperLeague::generateTVMoney() const { return financesForReputation(getReputation()).tvMoney; }

std::int32_t SuperLeague::generateMeritUpperMoney() const {
  return financesForReputation(getReputation()).meritUpper;
}

void SuperLeague::setFinances(const Finances& finances) {
  tvMoney_ = finances.tvMoney;
  meritUpper_ = finances.meritUpper;
  meritLower_ = finances.meritLower;
}

std::int32_t SuperLeague::getMeritMoneyForPosition(int position) const {
  if (position < 0) return meritUpper_;
  // The lower amount sits one place below the last, so the last place still
  // earns a little more than it.
  const float clubs = static_cast<float>(teamUUIDs().size());
  // With 20 clubs, an upper amount of 10,000,000 and a lower one of 1,000,000, place 0 earns
  // 10,000,000 and place 19 comes to 1,450,000, paid as 1,400,000.
  const float merit = HelperMaths::map(static_cast<float>(position), 0, clubs, static_cast<float>(meritUpper_),
                                       static_cast<float>(meritLower_));
  return twoDigits(static_cast<std::int64_t>(merit));
}

std::int32_t SuperLeague::getMeritMoneyForTeam(const Team& club) const {
  return getMeritMoneyForPosition(getLeaguePositionForTeam(club));
}

// ---- The pyramid ----

SuperLeague* SuperLeague::getPromoteLeague() const { return region_ ? region_->getLeagueAbove(*this) : nullptr; }

SuperLeague* SuperLeague::getReleagteLeague() const { return region_ ? region_->getLeagueBelow(*this) : nullptr; }

void SuperLeague::performPromotionsAndRelegations(const Team* champion, const std::vector<Team*>& promotions,
                                                  const std::vector<Team*>& relegations) {
  // The title counts in whatever tier the user's club wins it. The champion may be null.
  if (champion && isUserTeam(*champion)) CareerLink::current().recordUserLeagueTitle();
  SuperLeague* above = getPromoteLeague();
  for (Team* club : promotions) promoteTeam(*club, above);
  SuperLeague* below = getReleagteLeague();
  for (Team* club : relegations) relegateTeam(*club, below);
}

void SuperLeague::promoteTeam(Team& club, SuperLeague* target) {
  // The move has to stand first in the condition: after isUserTeam it would be skipped for all
  // other clubs. Nothing is recorded when there is no league to go to.
  if (moveTeam(club, target) && isUserTeam(club)) CareerLink::current().recordUserPromotion();
}

void SuperLeague::relegateTeam(Team& club, SuperLeague* target) {
  if (moveTeam(club, target) && isUserTeam(club)) CareerLink::current().recordUserRelegation();
}

bool SuperLeague::moveTeam(Team& club, SuperLeague* target) {
  // Tested before anything changes, so a club is not taken off its list with nowhere to go.
  if (!target) return false;
  // Membership is kept in three places, the two leagues' lists and the club's own link, and they
  // have to change together.
  removeTeamUUID(club.uuid());
  target->addTeamUUID(club.uuid());
  club.setLeague(target);
  return true;
}

// ---- The board ----

const char* SuperLeague::getExpectationStringForPos(int p) const {
  // The ranges overlap and the first match wins. In a 20-club middle tier with 3 rows marked at
  // each end, place 0 gets its own text, then come 1 to 3, 4 to 5, 6 to 10, 11 to 14, 15 to 17 and
  // 18 to 19.
  const int n = static_cast<int>(teamUUIDs().size());
  const int top = highlightTopRows();
  const int bottom = highlightBottomRows();
  const int half = n / 2;

  // A league on its own is judged as a top league.
  if (isTopLeague()) {
    if (p == 0) return "Message_0002";
    if (p < 4) return "Message_0003";
    if (p <= half) return "Message_0004";
    if (p > n - bottom) return "Message_0006";
    if (p > n - 2 * bottom) return "Message_0005";
    return "Message_0007";
  }
  if (p == 0) return "Message_0008";
  if (p <= top) return "Message_0010";
  if (p <= top + 2) return "Message_0009";
  if (p <= half) return "Message_0004";
  // The bottom league uses a fixed count instead of the marked rows: with 20 clubs, places 16 to
  // 19 get the first text and 11 to 15 the second.
  if (isBottomLeague()) return p > n - 5 ? "Message_0011" : "Message_0007";
  if (p > n - bottom) return "Message_0006";
  if (p > n - 2 * bottom) return "Message_0005";
  return "Message_0007";
}

// ---- Saving ----

void SuperLeague::encodeWithCoder(platform::KeyedArchiver& coder) const {
  AbstractLeague::encodeWithCoder(coder);
  coder.encodeInt32("SuperLeague.tvMoney", tvMoney_);
  coder.encodeInt32("SuperLeague.meritUpper", meritUpper_);
  coder.encodeInt32("SuperLeague.meritLower", meritLower_);
}

void SuperLeague::initWithCoder(const platform::KeyedUnarchiver& coder) {
  // The region is not among the saved values; Region::initWithCoder sets it after the leagues are
  // read.
  AbstractLeague::initWithCoder(coder);
  tvMoney_ = coder.decodeInt32("SuperLeague.tvMoney");
  meritUpper_ = coder.decodeInt32("SuperLeague.meritUpper");
  meritLower_ = coder.decodeInt32("SuperLeague.meritLower");
}

}  // namespace kelvray
