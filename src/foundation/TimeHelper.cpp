/*
 * Answers date questions by handing them to the platform's one calendar object, which also does
 * the formatting; nothing is kept here between calls.
 */
#include "foundation/TimeHelper.h"

#include <cmath>

#include "platform/Platform.h"

namespace kelvray {

const platform::Calendar& TimeHelper::getCalendar() { return platform::Platform::calendar(); }

const platform::Calendar& TimeHelper::getDateFormatter() { return platform::Platform::calendar(); }

std::int64_t TimeHelper::minsBetweenDate(platform::Date from, platform::Date to) {
  const double seconds = to.secondsSince1970 - from.secondsSince1970;
  // 119 seconds give 1 minute, and -90 seconds give -1, where rounding down would give -2.
  return static_cast<std::int64_t>(std::trunc(seconds / 60.0));
}

std::string TimeHelper::dateAndTimeToShortString(platform::Date date) {
  return getDateFormatter().shortDateTime(date);
}

int TimeHelper::getYearNo(platform::Date date) { return getCalendar().components(date).year; }

}  // namespace kelvray
