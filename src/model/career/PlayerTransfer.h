#pragma once

#include <cstdint>
#include <string>

#include "platform/KeyedArchive.h"

namespace kelvray {

class FootyPlayer;
class Team;

// One of the user's players on the transfer list: who he is, how many weeks
// are left until a club bids for him, and the bidding club once one has.
// A bid carries no amount; the squad screen prices the sale when the user
// accepts it.
class PlayerTransfer final : public platform::Archivable {
 public:
  // What a save holds before its fields are read.
  PlayerTransfer() = default;
  // Listed without a bid; the weeks until one are drawn for his squad status.
  PlayerTransfer(std::int32_t playerUuid, int squadStatus);

  // Weeks until a bid for a player of that squad status (0-3, higher for the
  // more important players, who attract bids sooner).
  static float getBidWeeks(int squadStatus);

  // The listed player and the bidding club, from the career's world;
  // nullptr when there is none (no bid yet, for the club).
  FootyPlayer* getPlayer() const;
  Team* getTeam() const;

  void teamBid(std::int32_t teamUuid) { teamUuid_ = teamUuid; }
  bool isListed() const { return teamUuid_ == -1; }
  bool isBid() const { return !isListed(); }

  std::int32_t teamUuid() const { return teamUuid_; }
  std::int32_t playerUuid() const { return playerUuid_; }
  float bidWeeks() const { return bidWeeks_; }
  void setBidWeeks(float weeks) { bidWeeks_ = weeks; }

  std::string archiveClassName() const override { return "PlayerTransfer"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

  bool operator==(const PlayerTransfer& other) const {
    return teamUuid_ == other.teamUuid_ && playerUuid_ == other.playerUuid_ && bidWeeks_ == other.bidWeeks_;
  }

 private:
  std::int32_t teamUuid_ = -1;
  std::int32_t playerUuid_ = -1;
  float bidWeeks_ = 0;
};

}  // namespace kelvray
