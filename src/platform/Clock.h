#pragma once

#include <compare>
#include <string>

namespace kelvray::platform {

// A moment in time: seconds since 1970-01-01 00:00 UTC.
struct Date {
  double secondsSince1970 = 0;
  auto operator<=>(const Date&) const = default;
};

// Calendar fields of a moment in the local time zone (Gregorian).
struct DateComponents {
  int year = 1970;
  int month = 1;   // 1-12
  int day = 1;     // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Wall clock and a monotonic clock for elapsed times.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date now() const = 0;
  // Seconds from an arbitrary start; never goes backwards.
  virtual double monotonicSeconds() const = 0;
};

// The Gregorian calendar of the local time zone and the locale's short
// date and time format.
class Calendar {
 public:
  virtual ~Calendar() = default;
  virtual DateComponents components(Date date) const = 0;
  virtual std::string shortDateTime(Date date) const = 0;
};

class SystemClock final : public Clock {
 public:
  Date now() const override;
  double monotonicSeconds() const override;
};

class SystemCalendar final : public Calendar {
 public:
  DateComponents components(Date date) const override;
  std::string shortDateTime(Date date) const override;
};

}  // namespace kelvray::platform
