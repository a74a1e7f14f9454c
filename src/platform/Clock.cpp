/*
 * Reads the system's wall and steady clocks as seconds, and turns a moment into local calendar
 * fields or text, both by way of localTime.
 */
#include "platform/Clock.h"

#include <locale.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace kelvray::platform {

Date SystemClock::now() const {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return Date{std::chrono::duration<double>(since).count()};
}

double SystemClock::monotonicSeconds() const {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

namespace {

std::tm localTime(Date date) {
  // Rounded down, since a cast cuts toward zero: -0.5 must become -1, the second it lies in, not
  // 0.
  const auto seconds = static_cast<std::time_t>(std::floor(date.secondsSince1970));
  std::tm fields{};
  localtime_r(&seconds, &fields);
  return fields;
}

}  // namespace

DateComponents SystemCalendar::components(Date date) const {
  const std::tm t = localTime(date);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return DateComponents{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::string SystemCalendar::shortDateTime(Date date) const {
  const std::tm t = localTime(date);
  // The user's own locale decides the date order; the time is shown to the minute.
  locale_t userLocale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  // An environment naming a locale that is not installed gets "C", which is always there.
  if (userLocale == static_cast<locale_t>(0)) userLocale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  char buffer[128];
  const size_t length = strftime_l(buffer, sizeof buffer, "%x %H:%M", &t, userLocale);
  freelocale(userLocale);
  return std::string(buffer, length);
}

}  // namespace kelvray::platform
