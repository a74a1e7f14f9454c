/*
 * Draws how long a listed player waits for a bid, looks him and the bidding club up in the
 * career's world, and archives the entry as two ids and a wait. Only ids are held, so both lookups
 * run afresh on each call.
 */
#include "model/career/PlayerTransfer.h"

#include "foundation/HelperMaths.h"
#include "model/career/GameFactory.h"

namespace kelvray {

PlayerTransfer::PlayerTransfer(std::int32_t playerUuid, int squadStatus)
    : playerUuid_(playerUuid), bidWeeks_(getBidWeeks(squadStatus)) {}

float PlayerTransfer::getBidWeeks(int squadStatus) {
  switch (squadStatus) {
    case 3:
      return HelperMaths::randomFloat(5.0f, 60.0f);
    case 2:
      return HelperMaths::randomFloat(15.0f, 90.0f);
    case 1:
      return HelperMaths::randomFloat(25.0f, 110.0f);
    // Status 0 lands here, and so does any value outside 1-3; it draws from the longest range.
    default:
      return HelperMaths::randomFloat(35.0f, 120.0f);
  }
}

FootyPlayer* PlayerTransfer::getPlayer() const {
  return GameFactory::sharedInstance().gameData().getFootyPlayerWithUUID(playerUuid_);
}

Team* PlayerTransfer::getTeam() const {
  // While teamUuid_ is -1 there is no club to find, so the world is not asked.
  return isBid() ? GameFactory::sharedInstance().gameData().getTeamWithUUID(teamUuid_) : nullptr;
}

void PlayerTransfer::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32("PlayerTransfer.0", teamUuid_);
  coder.encodeInt32("PlayerTransfer.1", playerUuid_);
  coder.encodeFloat("PlayerTransfer.2", bidWeeks_);
}

void PlayerTransfer::initWithCoder(const platform::KeyedUnarchiver& coder) {
  teamUuid_ = coder.decodeInt32("PlayerTransfer.0");
  playerUuid_ = coder.decodeInt32("PlayerTransfer.1");
  bidWeeks_ = coder.decodeFloat("PlayerTransfer.2");
}

}  // namespace kelvray
