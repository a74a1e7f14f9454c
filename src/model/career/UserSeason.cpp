/*
 * Counts a career's weeks and seasons from 0 and adds 1 to each for display. The weekly step only
 * moves the week forward; newSeason sets it back to 0 and counts the finished season. Other
 * components compare the week with fixed numbers, so this one has to step before they do.
 */
#include "model/career/UserSeason.h"

#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;

void UserSeason::reset() {
  weekOfYearNo_ = 0;
  seasonsPlayed_ = 0;
  // Four finished seasons put the review prompt in the first week of the fifth.
  reviewSeason_ = 4;
}

bool UserSeason::isReviewPaneNeeded() const {
  // The season must match exactly, so the prompt lapses once week 0 is over, unless the review
  // season is moved on.
  return !GameOptions::isGameReviewed() && seasonsPlayed_ == reviewSeason_ && weekOfYearNo_ == 0;
}

std::string UserSeason::getDateString() const {
  return platform::format("%s %d: %s %d", LanguageHelper::get("Misc_Season").c_str(), seasonsPlayed_ + 1,
                          LanguageHelper::get("Misc_Week").c_str(), weekOfYearNo_ + 1);
}

void UserSeason::weeklyProcessing() {
  ++weekOfYearNo_;
  Console::linef("UserSeason: _seasonsPlayed:%d _weekOfYearNo:%d _reviewSeason:%d", seasonsPlayed_, weekOfYearNo_,
                 reviewSeason_);
}

void UserSeason::newSeason() {
  weekOfYearNo_ = 0;
  ++seasonsPlayed_;
}

void UserSeason::debug() const {
  Console::line("-----------------------------");
  Console::linef("UserSeason weekOfYearNo:%d seasonsPlayed:%d reviewSeason:%d", weekOfYearNo_, seasonsPlayed_,
                 reviewSeason_);
  Console::line("-----------------------------");
}

void UserSeason::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32("UserSeason.weekOfYearNo", weekOfYearNo_);
  coder.encodeInt32("UserSeason.seasonsPlayed", seasonsPlayed_);
  coder.encodeInt32("UserSeason.reviewSeason", reviewSeason_);
}

void UserSeason::initWithCoder(const platform::KeyedUnarchiver& coder) {
  weekOfYearNo_ = coder.decodeInt32("UserSeason.weekOfYearNo");
  seasonsPlayed_ = coder.decodeInt32("UserSeason.seasonsPlayed");
  reviewSeason_ = coder.decodeInt32("UserSeason.reviewSeason");
}

}  // namespace kelvray
