#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/career/PlayerTransfer.h"
#include "model/world/GameComponent.h"

namespace kelvray {

class FootyManager;
class FootyPlayer;
class Team;

// The user's club and what belongs to it outside the world: the transfer
// list of its own players with the bids they attract, the countdown to the
// next cash-bonus game, and the bookings of buying and selling players and
// hiring managers. Screens decide price and affordability; these operations
// move the people and book the money, statistics and achievements, and may
// take the balance below 0.
class UserPlayer : public GameComponent {
 public:
  using Transfers = std::vector<std::unique_ptr<PlayerTransfer>>;

  // A new career's first cash-bonus game comes after this many weeks.
  static constexpr std::int32_t kFirstCashBonusWeeks = 5;

  void setTeamUUID(std::int32_t uuid) { teamUUID_ = uuid; }
  // -1 until a club is chosen.
  std::int32_t teamUUID() const { return teamUUID_; }
  // The user's club from the world; nullptr before one is chosen.
  Team* getTeam() const;

  // The player joins the user's club for the price (taken as a 32-bit amount).
  void buyPlayer(FootyPlayer& player, std::int64_t cost);
  // The manager swaps places with the user's club's manager.
  void buyManager(FootyManager& manager, std::int32_t cost);
  // Accepts the bid the entry holds: the player joins the bidding club for
  // the price (taken as a 32-bit amount) and leaves the list, which destroys
  // the entry. False, and nothing changes, when the entry holds no bid or is
  // not on this list.
  bool sellPlayer(const PlayerTransfer& transfer, std::int64_t cost);

  // Lists him with bid weeks drawn for his squad status; listing twice keeps
  // the first entry.
  void addPlayerToXferList(const FootyPlayer& player);
  void removePlayerTransfer(const FootyPlayer& player);
  bool isPlayerXferListed(const FootyPlayer& player) const;
  bool isPlayerBidReceived(const FootyPlayer& player) const;
  // Entries holding a bid: the hub's badge.
  int getBidCount() const;
  // The first entry for that player; nullptr when he is not listed.
  PlayerTransfer* getTransferForPlayerUUID(std::int32_t uuid) const;
  // In listing order.
  const Transfers& playerTransfers() const { return playerTransfers_; }

  bool isCashBonusAvailable() const { return cashBonusWeeks_ == 0; }
  // Starts the countdown again from the cash-bonus weeks upgrade, as the
  // game is opened.
  void resetCashBonusWeeks();
  std::int32_t cashBonusWeeks() const { return cashBonusWeeks_; }

  // The expectation message, the bids, then the cash-bonus countdown, for
  // the week the calendar has just begun.
  void weeklyProcessing() override;
  // Television money for the club's league of the new season, then the
  // club's reputation afresh.
  void newSeason() override;
  void debug() const override;

  // Each listed player's bid weeks fall; a player whose weeks run out gets a
  // bid from a club of about his reputation, announced in the inbox. When
  // the world has no such club this week, he stays listed and is tried again
  // the next week.
  void handleTransferBids();
  // In the season's fourth week: the board's expectation for the club's
  // standing by reputation in its league.
  void addSeasonExpectationMessage();
  // Books and announces the season's television money.
  void addTvRightsMessage();

  std::string archiveClassName() const override { return "UserPlayer"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  Transfers playerTransfers_;
  std::int32_t teamUUID_ = -1;
  std::int32_t cashBonusWeeks_ = kFirstCashBonusWeeks;
};

}  // namespace kelvray
