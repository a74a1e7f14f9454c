#pragma once

#include <cstdint>
#include <string>

#include "platform/Clock.h"

namespace kelvray {

// Date utilities on the shared Gregorian calendar of the local time zone.
// Main thread only.
class TimeHelper {
 public:
  static const platform::Calendar& getCalendar();
  // The calendar also does the locale's short formatting.
  static const platform::Calendar& getDateFormatter();

  // Whole minutes from `from` to `to`, truncated toward zero; negative when
  // `to` is earlier.
  static std::int64_t minsBetweenDate(platform::Date from, platform::Date to);
  // Short date and short time in the user's locale.
  static std::string dateAndTimeToShortString(platform::Date date);
  // The year in the local time zone, which matters only around New Year.
  static int getYearNo(platform::Date date);
};

}  // namespace kelvray
