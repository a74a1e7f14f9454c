/*
 * Turns counts, money and times into display text, and rounds them to figures that read well.
 * Money text takes one of two routes: full digits grouped with commas, or a shorthand that picks a
 * unit and goes through toMoneyUnit, which takes its separators from the device locale. Both work
 * on an unsigned magnitude and put the sign on separately, so INT64_MIN needs no special case. The
 * money and build-time rounding methods use whole-number steps chosen by the size of the value.
 */
#include <climits>
#include <cmath>
#include <string>

#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/RemoteSwitches.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// |value| without overflow, INT64_MIN included.
std::uint64_t magnitude(std::int64_t value) {
  // The cast comes before the subtraction: unsigned arithmetic wraps, so INT64_MIN gives 2^63,
  // while negating it as a signed value would overflow.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// Decimal digits with `separator` between every group of three from the right.
std::string groupDigits(std::uint64_t value, const std::string& separator) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The test counts the digits still to come: 1234567 gets a separator before the 2 and before
    // the 5. Without i > 0, 123456 would start with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string symbolIf(bool symbol) { return symbol ? GameOptions::getCurrencySymbol() : std::string(); }

}  // namespace

std::string Helper::commasToNumber(std::int64_t value) {
  return (value < 0 ? "-" : "") + groupDigits(magnitude(value), ",");
}

// Money carries the symbol only while the remote switch allows it. The symbol goes ahead of the
// sign, so -1500 reads as the symbol followed by -1,500.
std::string Helper::commasToLongLongNumber(std::int64_t value, bool money) {
  if (money && RemoteSwitches::sharedInstance().showCurrency())
    return GameOptions::getCurrencySymbol() + commasToNumber(value);
  return commasToNumber(value);
}

std::string Helper::commasToLongLongNumber(std::int64_t value) { return commasToLongLongNumber(value, false); }
std::string Helper::commasToMoney(std::int64_t value) { return commasToLongLongNumber(value, true); }

std::string Helper::moneyToShorthand(std::int64_t value, bool symbol) {
  struct Unit {
    std::uint64_t divisor;
    const char* name;
  };
  static constexpr Unit kUnits[] = {
      {1'000'000'000'000'000ULL, "qd"}, {1'000'000'000'000ULL, "tr"}, {1'000'000'000ULL, "bn"},
      {1'000'000ULL, "m"},              {1'000ULL, "k"},
  };
  const std::uint64_t m = magnitude(value);
  // Largest unit first, since the first divisor that fits wins: 1,550,000 passes over qd, tr and
  // bn and becomes 1.5m where the decimal separator is a point.
  for (const Unit& unit : kUnits)
    if (m >= unit.divisor) return toMoneyUnit(value, static_cast<std::int64_t>(unit.divisor), unit.name, symbol);
  return symbolIf(symbol) + (value < 0 ? "-" : "") + std::to_string(m);
}

std::string Helper::moneyToShorthand(std::int64_t value) {
  return moneyToShorthand(value, RemoteSwitches::sharedInstance().showCurrency());
}

std::string Helper::numberToShorthand(std::int64_t value) { return moneyToShorthand(value, false); }

std::string Helper::toMoneyUnit(std::int64_t value, std::int64_t divisor, const std::string& unit, bool symbol) {
  // Worked out in whole numbers, which is exact where a double quotient is
  // not: 1,999,999,999,999,999,999 must read 1,999.9qd, never 2,000qd.
  const std::uint64_t m = magnitude(value);
  const std::uint64_t d = divisor > 0 ? static_cast<std::uint64_t>(divisor) : 1;
  const std::uint64_t whole = m / d;
  // The tenth is cut off, not rounded: 999,999 in thousands leaves a remainder of 999, and 999 /
  // 100 gives 9, so it reads 999.9k and not 1,000k.
  const std::uint64_t tenth = d >= 10 ? (m % d) / (d / 10) : 0;
  const auto& locale = platform::Platform::locale();
  std::string number = groupDigits(whole, locale.groupingSeparator());
  if (tenth != 0) number += locale.decimalSeparator() + std::to_string(tenth);
  return symbolIf(symbol) + (value < 0 ? "-" : "") + number + unit;
}

std::string Helper::suffix(int number, bool commas) {
  const int r = number % 10;
  const char* ending = "th";
  if (r == 1 && number != 11) {
    ending = "st";
  } else if (r == 2 && number != 12) {
    ending = "nd";
  } else if (r == 3 && number != 13) {
    ending = "rd";
  }
  return (commas ? commasToLongLongNumber(number) : std::to_string(number)) + ending;
}

std::string Helper::suffix(int number) { return suffix(number, false); }
std::string Helper::intToString(int value) { return std::to_string(value); }

std::int32_t Helper::roundMoney(std::int32_t value) {
  const std::int64_t v = value;
  std::int64_t step = 1;
  // The bands are tested from the top down, so the order of the branches matters. 149,999 uses
  // 10,000 and becomes 150,000; 160,000 uses 25,000 and also becomes 150,000. Values under 50,
  // negative ones included, keep step 1 and come back unchanged.
  if (v > 10'000'000) {
    step = 1'000'000;
  } else if (v > 1'000'000) {
    step = 100'000;
  } else if (v >= 150'000) {
    step = 25'000;
  } else if (v > 100'000) {
    step = 10'000;
  } else if (v >= 50'000) {
    step = 5'000;
  } else if (v >= 10'000) {
    step = 1'000;
  } else if (v >= 1'000) {
    step = 100;
  } else if (v >= 100) {
    step = 10;
  } else if (v >= 50) {
    step = 5;
  }
  // Near the 32-bit limit the rounded value no longer fits; it stays at the limit.
  const std::int64_t rounded = (v + step / 2) / step * step;
  return static_cast<std::int32_t>(std::min<std::int64_t>(rounded, INT32_MAX));
}

std::int64_t Helper::roundLongLongMoney(std::int64_t value) {
  if (value <= 100) return value;
  std::uint64_t step = 10;
  // Each pass drops a digit and widens the step tenfold, which leaves about two significant
  // digits: 1,234,567 ends with a step of 100,000 and rounds to 1,200,000.
  for (std::int64_t n = value; n > 1009; n /= 10) step *= 10;
  // Unsigned so that adding half a step to a value near the limit cannot
  // overflow; the result never exceeds INT64_MAX.
  const std::uint64_t rounded = (static_cast<std::uint64_t>(value) + step / 2) / step * step;
  return static_cast<std::int64_t>(std::min<std::uint64_t>(rounded, INT64_MAX));
}

std::int64_t Helper::roundDownToMostSignificantDigits(std::int64_t value, int digits) {
  std::string text = std::to_string(value);
  if (digits < 0 || text.size() <= static_cast<std::size_t>(digits)) return value;
  // Works on the decimal text: 98,765 with two digits kept becomes 98000.
  for (std::size_t i = static_cast<std::size_t>(digits); i < text.size(); ++i) text[i] = '0';
  return textToLongLong(text);
}

float Helper::roundFloatTo1DecimalPlaces(float value) { return std::round(value * 10.0f) / 10.0f; }
float Helper::roundFloatTo2DecimalPlaces(float value) { return std::round(value * 100.0f) / 100.0f; }

std::int64_t Helper::roundBuildTime(std::int64_t seconds) {
  if (seconds <= 30) return 30;
  std::int64_t step = 86'400;
  if (seconds < 120) {
    step = 10;
  } else if (seconds < 300) {
    step = 30;
  } else if (seconds < 900) {
    step = 60;
  } else if (seconds < 3'600) {
    step = 300;
  } else if (seconds < 14'400) {
    step = 900;
  } else if (seconds < 43'200) {
    step = 3'600;
  } else if (seconds < 86'400) {
    step = 14'400;
  } else if (seconds < 172'800) {
    step = 43'200;
  }
  // Rounds down, 5,000 to 4,500 with a step of 900. Each step divides the lower bound of its band
  // evenly, so a result never drops into the band below.
  return seconds / step * step;
}

std::int64_t Helper::minsBetweenDates(platform::Date from, platform::Date to) {
  const double minutes = (from.secondsSince1970 - to.secondsSince1970) / 60.0;
  // Casting a NaN, an infinity or a value outside the 64-bit range to an integer is undefined, so
  // those give 0. Otherwise the count is positive when `from` is the later date, and part minutes
  // are dropped toward zero.
  if (!std::isfinite(minutes) || std::fabs(minutes) >= 9.2e18) return 0;
  return static_cast<std::int64_t>(minutes);
}

std::string Helper::minsToHoursAndMinsString(int minutes) {
  const int hours = minutes / 60;
  const int rest = minutes % 60;
  if (hours != 0 && rest != 0) return platform::format("%d hours, %d mins", hours, rest);
  if (hours != 0) return platform::format("%d hours", hours);
  return platform::format("%d mins", rest);
}

}  // namespace kelvray
