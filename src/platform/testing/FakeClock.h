#pragma once

#include <string>

#include "platform/Clock.h"

namespace kelvray::platform::testing {

// A clock that moves only when the test moves it.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(Date start = Date{1'800'000'000.0}) : now_(start) {}

  Date now() const override { return now_; }
  double monotonicSeconds() const override { return monotonic_; }

  void set(Date date) { now_ = date; }
  void advance(double seconds) {
    now_.secondsSince1970 += seconds;
    monotonic_ += seconds;
  }

 private:
  Date now_;
  double monotonic_ = 0;
};

// A calendar at a fixed offset from UTC, formatting as "YYYY-MM-DD HH:MM".
class FakeCalendar final : public Calendar {
 public:
  explicit FakeCalendar(int utcOffsetSeconds = 0) : offset_(utcOffsetSeconds) {}

  DateComponents components(Date date) const override;
  std::string shortDateTime(Date date) const override;

 private:
  int offset_;
};

}  // namespace kelvray::platform::testing
