#pragma once

#include <cstdint>

#include "model/world/GameComponent.h"

namespace kelvray {

// The calendar of a career: the week of the season and the seasons played.
class UserSeason : public GameComponent {
 public:
  UserSeason() { reset(); }

  std::int32_t weekOfYearNo() const { return weekOfYearNo_; }
  std::int32_t seasonsPlayed() const { return seasonsPlayed_; }
  std::int32_t reviewSeason() const { return reviewSeason_; }
  void setReviewSeason(std::int32_t season) { reviewSeason_ = season; }

  bool isInitialSeason() const { return seasonsPlayed_ == 0; }
  void postponeReview() { ++reviewSeason_; }
  void reset();

  void newGame() override { reset(); }
  void weeklyProcessing() override;
  void newSeason() override;
  void debug() const override;

  std::string archiveClassName() const override { return "UserSeason"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  std::int32_t weekOfYearNo_ = 0;
  std::int32_t seasonsPlayed_ = 0;
  std::int32_t reviewSeason_ = 0;
};

}  // namespace kelvray
