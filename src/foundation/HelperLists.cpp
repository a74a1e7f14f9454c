/*
 * Parses and writes the small text formats the game uses: numbers, flags, bar-separated lists,
 * two-digit chunks, dotted versions and persist keys. The integer readers share readInteger and
 * the floating ones readFloating; both skip leading blanks, read as far as the number goes and
 * give 0 when there is none. List, chunk and version parsing build on textToInt, so a change to
 * its leniency reaches them too. The searches report a miss through npos or an empty optional.
 * arrayOfNumbers stands apart and spreads points at random through HelperMaths.
 */
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "platform/KeyedArchive.h"

namespace kelvray {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return text.substr(i);
}

// Leading sign and digits, held at the type's limits instead of wrapping.
template <class Int>
Int readInteger(std::string_view text) {
  text = skipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  using Wide = std::make_unsigned_t<Int>;
  // The negative side reaches one further, for int 2147483648 against 2147483647, and the unsigned
  // type can hold both.
  const Wide limit = negative ? Wide(std::numeric_limits<Int>::max()) + 1 : Wide(std::numeric_limits<Int>::max());
  Wide value = 0;
  for (const char c : text) {
    if (!isDigit(c)) break;
    const auto digit = static_cast<Wide>(c - '0');
    // Tests before multiplying, so the value cannot wrap. For int "2147483648", value is 214748364
    // and (2147483647 - 8) / 10 is 214748363, so the result is held at the limit.
    if (value > (limit - digit) / 10) {
      value = limit;
      break;
    }
    value = value * 10 + digit;
  }
  if (!negative) return static_cast<Int>(value);
  // The lowest value has no positive counterpart in the signed type, so it is returned directly
  // instead of being negated.
  return value == limit ? std::numeric_limits<Int>::min() : static_cast<Int>(-static_cast<Int>(value));
}

template <class Float>
Float readFloating(std::string_view text) {
  text = skipBlanks(text);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  // Only a plain decimal number counts: no "inf", "nan" or hex forms.
  const std::size_t digitsAt = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (text.size() <= digitsAt || !(isDigit(text[digitsAt]) || text[digitsAt] == '.')) return 0;
  Float value = 0;
  const auto error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
  // from_chars reports the same error for too large and too small and leaves the value untouched,
  // so the size has to be found another way.
  if (error == std::errc::result_out_of_range) {
    // Too large for the type reads as infinity, too small as 0, as strtod does.
    const std::string copy(text);
    // The view need not end in a null character, which strtod requires, hence the copy. As a
    // float, "1e39" reads here as at least 1 and becomes infinity, while "1e-50" becomes 0.
    const double wide = std::strtod(copy.c_str(), nullptr);
    return std::fabs(wide) >= 1 ? (wide < 0 ? -std::numeric_limits<Float>::infinity()
                                            : std::numeric_limits<Float>::infinity())
                                : Float(0);
  }
  return error == std::errc() ? value : Float(0);
}

}  // namespace

int Helper::textToInt(std::string_view text) { return readInteger<int>(text); }
std::int64_t Helper::textToLongLong(std::string_view text) { return readInteger<std::int64_t>(text); }
double Helper::textToDouble(std::string_view text) { return readFloating<double>(text); }
float Helper::textToFloat(std::string_view text) { return readFloating<float>(text); }

// Skips blanks, one sign and leading zeros, then decides by the next character alone. "007", "-1"
// and "yes" are true; "0", "no" and empty text are false.
bool Helper::textToBool(std::string_view text) {
  text = skipBlanks(text);
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  while (!text.empty() && text[0] == '0') text.remove_prefix(1);
  if (text.empty()) return false;
  const char c = text[0];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string Helper::toPersistKey(const platform::Archivable& object, int indx) {
  return toPersistKey(object.archiveClassName(), indx);
}

// Class name, point and index form the key, for example "Name.3". Changing this format would stop
// data stored under existing keys from being found.
std::string Helper::toPersistKey(std::string_view className, int indx) {
  return std::string(className) + "." + std::to_string(indx);
}

std::string Helper::NSNumbersToIntString(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += '|';
    text += std::to_string(numbers[i]);
  }
  return text;
}

// Reverses NSNumbersToIntString: "4|-7|12" gives 4, -7, 12. An empty piece between or after bars
// counts as 0, so "4||7" gives 4, 0, 7.
std::vector<int> Helper::NSNumbersFromIntString(const std::string& text) {
  std::vector<int> numbers;
  // Without this, empty text would read as a list holding one 0 instead of an empty list.
  if (text.empty()) return numbers;
  std::size_t from = 0;
  while (true) {
    const std::size_t bar = text.find('|', from);
    // At the last piece bar is npos, so the length becomes huge and substr trims it to the end of
    // the text.
    numbers.push_back(textToInt(std::string_view(text).substr(from, bar - from)));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return numbers;
}

// Finds the position of the count-th occurrence, or npos if there are fewer; counts below 2 mean
// the first. In "aaaa" the second "aa" is at 1.
std::size_t Helper::indexOfString(std::string_view text, std::string_view search, int count) {
  // An empty search would "occur" everywhere and never move the search on.
  if (search.empty()) return std::string::npos;
  const int wanted = count < 2 ? 1 : count;
  std::size_t from = 0;
  for (int hit = 1;; ++hit) {
    const std::size_t at = text.find(search, from);
    if (at == std::string_view::npos || hit == wanted) return at;
    from = at + 1;  // one past the hit, so occurrences may overlap
  }
}

// Compares part by part as numbers, so "1.10" is newer than "1.9". Missing parts count as 0, which
// makes "1.2" equal to "1.2.0".
int Helper::compareGameVersion(const std::string& a, const std::string& b) {
  auto split = [](const std::string& text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
      const std::size_t dot = text.find('.', from);
      parts.push_back(std::string_view(text).substr(from, dot - from));
      if (dot == std::string::npos) return parts;
      from = dot + 1;
    }
  };
  const auto left = split(a);
  const auto right = split(b);
  for (std::size_t i = 0; i < left.size() || i < right.size(); ++i) {
    const int x = i < left.size() ? textToInt(left[i]) : 0;
    const int y = i < right.size() ? textToInt(right[i]) : 0;
    if (x < y) return -1;
    if (x > y) return 1;
  }
  return 0;
}

// Both markers are searched from the beginning of the text, so an end marker ahead of the start
// gives no result. For "a[b]c" with "[" and "]" the result is "b", or "[b]" when inclusive.
std::optional<std::string> Helper::getSubString(const std::string& text, const std::string& start,
                                                const std::string& end, bool inclusive) {
  const std::size_t s = text.find(start);
  const std::size_t e = text.find(end);
  if (s == std::string::npos || e == std::string::npos) return std::nullopt;
  if (e < s + start.size()) return std::nullopt;
  if (inclusive) return text.substr(s, e + end.size() - s);
  return text.substr(s + start.size(), e - s - start.size());
}

std::optional<std::string> Helper::stringBetweenStrings(const std::string& text, const std::string& start,
                                                        const std::string& end) {
  const std::size_t s = text.find(start);
  if (s == std::string::npos) return std::nullopt;
  const std::size_t from = s + start.size();
  // Searching from behind the start marker skips earlier end markers: "]x[y]" gives "y" here,
  // where getSubString finds nothing.
  const std::size_t e = text.find(end, from);
  if (e == std::string::npos) return std::nullopt;
  return text.substr(from, e - from);
}

// Signs, points and blanks make it false; empty text is true because no character fails the test.
bool Helper::isStringNumeric(const std::string& text) {
  for (const char c : text)
    if (!isDigit(c)) return false;
  return true;
}

// Digits from separate places are joined, so "v1.20" gives "120".
std::string Helper::extractNumberFromText(const std::string& text) {
  std::string digits;
  for (const char c : text)
    if (isDigit(c)) digits += c;
  return digits;
}

// Hands out n * avg single points to randomly picked counters, none of which exceeds max. If avg
// is above max, it stops once all counters are full, so the total is then n * max.
std::vector<int> Helper::arrayOfNumbers(int n, int avg, int max) {
  if (n <= 0) return {};
  std::vector<int> counters(static_cast<std::size_t>(n), 0);
  std::vector<std::size_t> open;
  // A counter is checked against max after it is raised, so with max at 0 or below none may be
  // open at all.
  if (max > 0)
    for (std::size_t i = 0; i < counters.size(); ++i) open.push_back(i);
  const std::int64_t rounds = static_cast<std::int64_t>(n) * avg;
  for (std::int64_t round = 0; round < rounds && !open.empty(); ++round) {
    const auto pick = static_cast<std::size_t>(HelperMaths::randomInt(0, static_cast<int>(open.size())));
    // A full counter leaves the open list, so later draws pick among those with room. randomInt
    // excludes its upper bound, which keeps pick a valid index.
    if (++counters[open[pick]] >= max) open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return counters;
}

// Size is the number of chunks, not their width. "0512" with size 3 gives 5, 12, 0.
std::vector<int> Helper::toChunks(const std::string& digits, int size) {
  std::vector<int> numbers;
  for (int i = 0; i < size; ++i) {
    const auto at = static_cast<std::size_t>(i) * 2;
    numbers.push_back(at < digits.size() ? textToInt(std::string_view(digits).substr(at, 2)) : 0);
  }
  return numbers;
}

std::string Helper::fromChunks(const std::vector<int>& numbers, int size) {
  std::string digits;
  for (int i = 0; i < size; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const int number = at < numbers.size() ? numbers[at] : 0;
    const std::string text = std::to_string(number);
    // Pads single digits so that toChunks can cut at fixed places. The round trip relies on
    // numbers from 0 to 99, which take exactly two characters.
    digits += (number >= 0 && number < 10 ? "0" : "") + text;
  }
  return digits;
}

}  // namespace kelvray
