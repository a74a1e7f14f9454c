/*
 * Pays for time away by comparing two server times, one noted in goingOffline and one read in
 * getMoneyAvailable. The vault is either waiting, with a time noted and no money, or holding money
 * with the time cleared, or empty. The rate and capacity are read from the upgrades when the money
 * is worked out, not when the player leaves.
 */
#include "model/career/UserVault.h"

#include <algorithm>

#include "foundation/Helper.h"
#include "foundation/TimeHelper.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "services/ServerDateSession.h"

namespace kelvray {

using platform::Console;

namespace {

constexpr std::int64_t kMinutesPerHour = 60;

UserVault::ServerClock& serverClock() {
  static UserVault::ServerClock clock;
  return clock;
}

std::optional<platform::Date> trustedNow() {
  // A clock that has been set takes over completely: when it returns nothing, the server session
  // is not asked instead.
  if (serverClock()) return serverClock()();
  return ServerDateSession::sharedInstance().getServerDate();
}

}  // namespace

void UserVault::setServerClock(ServerClock clock) { serverClock() = std::move(clock); }

void UserVault::goingOffline() {
  offlineTime_ = trustedNow();
  moneyInVault_ = 0;
}

void UserVault::reset() {
  offlineTime_.reset();
  moneyInVault_ = 0;
}

std::int32_t UserVault::calcEarnings(std::int64_t minutes, std::int32_t perHour, std::int32_t capacity) {
  // Whole units per minute: 150 an hour pays 2 a minute, and a rate under 60 pays nothing.
  const std::int64_t perMinute = perHour / kMinutesPerHour;
  const std::int64_t cap = std::max<std::int64_t>(capacity, 0);
  if (minutes <= 0 || perMinute <= 0) return 0;
  // Compared before multiplying, so not even 64 bits can overflow.
  if (minutes > cap / perMinute) return static_cast<std::int32_t>(cap);
  return static_cast<std::int32_t>(std::min(minutes * perMinute, cap));
}

std::int32_t UserVault::getMoneyAvailable() {
  if (moneyInVault_ > 0) return moneyInVault_;
  if (!offlineTime_) return 0;
  const std::optional<platform::Date> now = trustedNow();
  if (!now) return 0;
  const std::int64_t minutes = Helper::minsBetweenDates(*now, *offlineTime_);
  // Returns before the reset, so the noted time stays and a later look can still count from it.
  if (minutes <= 0) return 0;
  const GameFactory& hub = GameFactory::sharedInstance();
  const std::int32_t perHour = hub.upgradeValueAsInt(upgrade_type::kCashVaultSpeed);
  const std::int32_t capacity = hub.upgradeValueAsInt(upgrade_type::kCashVaultMax);
  // The time away is used up: it pays once.
  reset();
  // Must follow the reset, which also sets the money to zero.
  moneyInVault_ = calcEarnings(minutes, perHour, capacity);
  return moneyInVault_;
}

void UserVault::debug() const {
  const std::string when = offlineTime_ ? TimeHelper::dateAndTimeToShortString(*offlineTime_) : "(null)";
  Console::linef("UserVault offlineTime[%s] moneyInVault[%d]", when.c_str(), moneyInVault_);
}

void UserVault::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeDate(Helper::toPersistKey(*this, 0), offlineTime_);
}

void UserVault::initWithCoder(const platform::KeyedUnarchiver& coder) {
  offlineTime_ = coder.decodeDate(Helper::toPersistKey(*this, 0));
  moneyInVault_ = 0;
}

}  // namespace kelvray
