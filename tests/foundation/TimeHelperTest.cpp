/*
 * Checks the signed minute count between two dates, and that years and short texts follow the
 * platform's calendar, not the raw UTC time.
 */
#include "foundation/TimeHelper.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Platform.h"
#include "platform/testing/FakeClock.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using platform::Date;

TEST(TimeHelper, MinutesBetweenAreTruncatedTowardZeroAndSigned) {
  // Rounding down would turn -119 seconds into -2 minutes; truncation gives -1. The sign is that
  // of the second date minus the first.
  const struct {
    double seconds;
    std::int64_t minutes;
  } cases[] = {{119, 1}, {-119, -1}, {120, 2}, {59.9, 0}, {-60, -1}, {0, 0}, {86400.5, 1440}};
  const Date from{1'800'000'000.0};
  for (const auto& c : cases) {
    EXPECT_EQ(TimeHelper::minsBetweenDate(from, Date{from.secondsSince1970 + c.seconds}), c.minutes)
        << c.seconds << " s";
  }
}

TEST(TimeHelper, YearAndTextComeFromTheLocalCalendar) {
  testing::ScopedPlatform scoped;
  const Date lateOnNewYearsEveUtc{1'704'065'400.0};  // 2023-12-31 23:30 UTC
  EXPECT_EQ(TimeHelper::getYearNo(lateOnNewYearsEveUtc), 2023);
  EXPECT_EQ(TimeHelper::dateAndTimeToShortString(lateOnNewYearsEveUtc), "2023-12-31 23:30");

  // An hour east of UTC it is already the new year.
  platform::Platform::setCalendar(std::make_shared<platform::testing::FakeCalendar>(3600));
  // The offset of 3600 seconds moves 23:30 to 00:30, so the same instant changes its year.
  EXPECT_EQ(TimeHelper::getYearNo(lateOnNewYearsEveUtc), 2024);
  EXPECT_EQ(TimeHelper::dateAndTimeToShortString(lateOnNewYearsEveUtc), "2024-01-01 00:30");
}

}  // namespace
}  // namespace kelvray
