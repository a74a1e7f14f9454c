#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/TQPair.h"
#include "model/career/AchieveType.h"
#include "platform/KeyedArchive.h"

namespace kelvray {

// One achievement track: the targets still to reach, ascending, each with
// its money reward, and the best value reached so far. Reaching the next
// target posts a message and leaves the reward waiting; while it waits the
// track counts nothing, so progress made then is lost to it.
class Achievement final : public platform::Archivable {
 public:
  using Amounts = std::vector<std::int64_t>;

  // What a save holds before its fields are read.
  Achievement() = default;
  // Targets and rewards must pair up one to one; the tracks are built in
  // code, so lists that do not end the process as a broken build.
  Achievement(AchieveType type, Amounts values, Amounts rewards);
  // The same from (target, reward) pairs.
  static Achievement initAchievement(AchieveType type,
                                     const std::vector<TQPair<std::int64_t, std::int64_t>>& valuesAndRewards);

  // Offers a new best value: the one way a track moves on.
  void checkValue(std::int64_t value);
  // For counting tracks: the best value plus n.
  void addAndCheckValue(std::int32_t n) { checkValue(currentBest_ + n); }
  void incAndCheckValue() { addAndCheckValue(1); }

  bool isComplete() const { return values_.empty(); }
  bool isRewardAvailable() const { return !isComplete() && currentBest_ >= values_.front(); }
  // The next target and its reward; 0 once the track is complete.
  std::int64_t getCurrentValue() const { return isComplete() ? 0 : values_.front(); }
  std::int64_t getCurrentReward() const { return isComplete() ? 0 : rewards_.front(); }
  // The way to the next target, 0 to 1; 1 once complete.
  float getPercentForNextAchievement() const;

  // Books the waiting reward and moves on to the next target; nothing when
  // no reward waits. The best value stays, so the next reward may already
  // be waiting (without a message of its own).
  void collectReward();

  AchieveType achieveType() const { return achieveType_; }
  std::int64_t currentBest() const { return currentBest_; }
  const Amounts& values() const { return values_; }
  const Amounts& rewards() const { return rewards_; }

  std::string archiveClassName() const override { return "Achievement"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  // A track whose targets and rewards do not pair up is damage.
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

  bool operator==(const Achievement& other) const {
    return achieveType_ == other.achieveType_ && currentBest_ == other.currentBest_ && values_ == other.values_ &&
           rewards_ == other.rewards_;
  }

 private:
  AchieveType achieveType_ = 0;
  std::int64_t currentBest_ = 0;
  Amounts values_;
  Amounts rewards_;
};

}  // namespace kelvray
