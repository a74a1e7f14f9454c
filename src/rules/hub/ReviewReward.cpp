#include "rules/hub/ReviewReward.h"

#include "foundation/GameOptions.h"
#include "model/career/FinanceType.h"
#include "model/career/UserFinance.h"

namespace kelvray {

bool ReviewReward::accept(UserFinance& finance, bool rewardOn) {
  const bool due = rewardOn && !GameOptions::isGameReviewed();
  if (due) finance.addEntry(finance_type::kReviewReward, kAmount);
  // Marked at once, so the prompt never comes back and the reward is never
  // paid twice.
  GameOptions::setGameReviewed(true);
  return due;
}

}  // namespace kelvray
