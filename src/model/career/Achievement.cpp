/*
 * Moves an achievement track through its targets and pays out the rewards. The two lists run in
 * parallel, and their front entries are the next target and its reward. checkValue raises the best
 * value until it reaches that front target, then collectReward books the money and drops both
 * fronts, so empty lists mean a finished track.
 */
#include "model/career/Achievement.h"

#include <algorithm>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/FinanceType.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;

namespace {

platform::Value toValue(const Achievement::Amounts& amounts) {
  platform::Array items;
  items.reserve(amounts.size());
  for (std::int64_t amount : amounts) items.emplace_back(amount);
  return platform::Value(std::move(items));
}

Achievement::Amounts fromValue(const platform::KeyedUnarchiver& coder, const std::string& key) {
  Achievement::Amounts amounts;
  const platform::Value* value = coder.decodeValue(key);
  // An absent or nil field is no failure and reads as an empty list; with both lists absent the
  // sizes match at 0 and the track loads as complete.
  if (!value || value->isNil()) return amounts;
  if (!value->array()) {
    coder.fail("field " + key + " is not an array");
    return amounts;
  }
  for (const platform::Value& item : *value->array()) {
    if (!item.isNumber()) {
      coder.fail("field " + key + " holds something other than a number");
      // The amounts read so far are dropped, so a partly read list is never returned.
      return {};
    }
    amounts.push_back(item.asInt64());
  }
  return amounts;
}

}  // namespace

Achievement::Achievement(AchieveType type, Amounts values, Amounts rewards)
    : achieveType_(type), values_(std::move(values)), rewards_(std::move(rewards)) {
  // Compares the members because the parameters have been moved from by now.
  if (values_.size() != rewards_.size()) {
    const std::string line(48, '=');
    Console::line(line);
    Console::line("ERROR: Achievement: Rewards must match value size!");
    platform::fatal(line);
  }
}

Achievement Achievement::initAchievement(AchieveType type,
                                         const std::vector<TQPair<std::int64_t, std::int64_t>>& valuesAndRewards) {
  Amounts values;
  Amounts rewards;
  for (const auto& pair : valuesAndRewards) {
    values.push_back(pair.left);
    rewards.push_back(pair.right);
  }
  return Achievement(type, std::move(values), std::move(rewards));
}

void Achievement::checkValue(std::int64_t value) {
  if (isComplete() || isRewardAvailable()) return;
  if (currentBest_ >= value) return;
  currentBest_ = value;
  // No reward was waiting on entry, so this is true only when this very value reached the target.
  // With targets 10 and 50 and a best of 8, an offer of 60 posts one message, for 10.
  if (isRewardAvailable()) {
    GameFactory::sharedInstance().userMessages().addMessageFrom(UserMessages::kGameSender, "",
                                                                LanguageHelper::get("Message_0012"), "Achievement");
  }
}

float Achievement::getPercentForNextAchievement() const {
  // Must come first, as front() on an empty list is undefined.
  if (isComplete()) return 1.0f;
  const float fraction = static_cast<float>(currentBest_) / static_cast<float>(values_.front());
  return std::clamp(fraction, 0.0f, 1.0f);
}

void Achievement::collectReward() {
  if (!isRewardAvailable()) return;
  // Booked while the reward still waits, so a have-cash track does not
  // count its own reward.
  GameFactory::sharedInstance().userFinance().addEntry(finance_type::kAchievementRewards, rewards_.front());
  // Both fronts go together to keep the pairs aligned, and only after the booking has read the
  // reward.
  values_.erase(values_.begin());
  rewards_.erase(rewards_.begin());
}

void Achievement::encodeWithCoder(platform::KeyedArchiver& coder) const {
  // The key numbers 0 to 3 must match those in initWithCoder.
  coder.encodeInt32(Helper::toPersistKey(*this, 0), achieveType_);
  coder.encodeInt64(Helper::toPersistKey(*this, 1), currentBest_);
  coder.encodeValue(Helper::toPersistKey(*this, 2), toValue(values_));
  coder.encodeValue(Helper::toPersistKey(*this, 3), toValue(rewards_));
}

void Achievement::initWithCoder(const platform::KeyedUnarchiver& coder) {
  achieveType_ = coder.decodeInt32(Helper::toPersistKey(*this, 0));
  currentBest_ = coder.decodeInt64(Helper::toPersistKey(*this, 1));
  values_ = fromValue(coder, Helper::toPersistKey(*this, 2));
  rewards_ = fromValue(coder, Helper::toPersistKey(*this, 3));
  // isComplete looks at the targets alone, so a shorter reward list would let front() be called on
  // an empty one.
  if (values_.size() != rewards_.size()) coder.fail("an achievement's targets and rewards do not pair up");
}

}  // namespace kelvray
