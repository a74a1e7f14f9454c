#pragma once

#include <cstdint>
#include <string>

#include "model/world/GameComponent.h"

namespace kelvray {

// The calendar of a career: the week of the season and the seasons played,
// and the season in which the game asks to be reviewed.
class UserSeason : public GameComponent {
 public:
  UserSeason() { reset(); }

  // 0-based week of the current season.
  std::int32_t weekOfYearNo() const { return weekOfYearNo_; }
  // Seasons finished; 0 in the first season.
  std::int32_t seasonsPlayed() const { return seasonsPlayed_; }
  // The seasonsPlayed at which the review prompt is due.
  std::int32_t reviewSeason() const { return reviewSeason_; }
  void setReviewSeason(std::int32_t season) { reviewSeason_ = season; }

  bool isInitialSeason() const { return seasonsPlayed_ == 0; }
  // Due in the first week of the review season, until the game is reviewed.
  bool isReviewPaneNeeded() const;
  void postponeReview() { ++reviewSeason_; }
  // "Season 2: Week 7" (both 1-based), the inbox header.
  std::string getDateString() const;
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
