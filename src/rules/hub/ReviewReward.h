#pragma once

#include <cstdint>
#include <string>

namespace kelvray {
class UserFinance;

// The store review the hub asks for once. The reward is booked the moment
// the player says yes, into the career being played: a delayed booking could
// be lost to a quick quit (the reviewed mark is kept, the money not) or land
// in a career started since. The delay the player sees only refreshes the
// button.
class ReviewReward {
 public:
  static constexpr std::int64_t kAmount = 500'000;
  // How long after the yes the hub shows the new balance.
  static constexpr double kRefreshDelay = 5.0;
  static constexpr const char* kReviewQuery = "?action=write-review";

  // The yes: books the reward (once, while the reward switch is on and the
  // game was never reviewed) and marks the game reviewed in every case.
  // True when the reward was booked now.
  static bool accept(UserFinance& finance, bool rewardOn);

  // The store page's address with the review query.
  static std::string reviewAddress(const std::string& storePage) { return storePage + kReviewQuery; }
};

}  // namespace kelvray
