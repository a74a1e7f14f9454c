/*
 * Turns a date into calendar fields by adding the fixed offset to its seconds and reading the sum
 * as UTC.
 */
#include "platform/testing/FakeClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace kelvray::platform::testing {

DateComponents FakeCalendar::components(Date date) const {
  // Rounds down so that times before 1970 stay in their own second: -0.5 becomes -1, not 0.
  const auto seconds = static_cast<std::time_t>(std::floor(date.secondsSince1970)) + offset_;
  std::tm t{};
  gmtime_r(&seconds, &t);
  return DateComponents{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::string FakeCalendar::shortDateTime(Date date) const {
  const DateComponents c = components(date);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
  return buffer;
}

}  // namespace kelvray::platform::testing
