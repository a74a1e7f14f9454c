#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Colour.h"
#include "foundation/StyledText.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace kelvray {

namespace platform {
class Archivable;
}

namespace helper_detail {
// The object behind a list entry, whether the list holds objects or
// pointers to them.
template <class T>
const auto& deref(const T& item) {
  if constexpr (requires { *item; }) {
    return *item;
  } else {
    return item;
  }
}
}  // namespace helper_detail

// The game's stateless utilities: how numbers and money are written, tidy
// rounding, the stored list formats, text transformations, colour
// conventions and the support-mail request.
//
// Numbers are written the same on every machine ("," between thousands),
// except the short money form, which follows the device's separators.
class Helper {
 public:
  // ---- Number and money texts ----

  // 1234567 -> "1,234,567"; -1500 -> "-1,500". Never localised.
  static std::string commasToNumber(std::int64_t value);
  // With `money` set and the currency switch on, the currency symbol in
  // front ("£1,250", "£-1,250").
  static std::string commasToLongLongNumber(std::int64_t value, bool money);
  static std::string commasToLongLongNumber(std::int64_t value);
  static std::string commasToMoney(std::int64_t value);

  // 1,560,000 -> "1.5m", -2,399 -> "-2.3k", with the symbol "£1.5m": one
  // decimal at most, cut toward zero, the device's separators.
  static std::string moneyToShorthand(std::int64_t value, bool symbol);
  // With the symbol when the currency switch is on.
  static std::string moneyToShorthand(std::int64_t value);
  static std::string numberToShorthand(std::int64_t value);
  // One step of the short form: |value| / divisor followed by the unit.
  static std::string toMoneyUnit(std::int64_t value, std::int64_t divisor, const std::string& unit, bool symbol);

  // 1 -> "1st", 11 -> "11th", 111 -> "111st"; negatives take "th".
  static std::string suffix(int number, bool commas);
  static std::string suffix(int number);
  static std::string intToString(int value);

  // ---- Rounding ----

  // Half up to a step chosen by size (149,999 -> 150,000; 74 -> 75),
  // worked out in 64 bits; a result beyond the 32-bit range is held at its
  // limit.
  static std::int32_t roundMoney(std::int32_t value);
  // Half up to a power of ten that leaves two to four significant digits;
  // 100 and below unchanged.
  static std::int64_t roundLongLongMoney(std::int64_t value);
  // The first `digits` characters of the decimal text kept, the rest zeroed
  // (1,234,567 with 2 -> 1,200,000).
  static std::int64_t roundDownToMostSignificantDigits(std::int64_t value, int digits);
  static float roundFloatTo1DecimalPlaces(float value);
  static float roundFloatTo2DecimalPlaces(float value);
  // Seconds cut down to a tidy step for a countdown; at most 30 gives 30.
  static std::int64_t roundBuildTime(std::int64_t seconds);

  // ---- Dates ----

  // Whole minutes from `to` until `from` (first minus second), cut toward zero.
  static std::int64_t minsBetweenDates(platform::Date from, platform::Date to);
  static std::string minsToHoursAndMinsString(int minutes);

  // ---- Stored formats, lists and searching ----

  // Archive key "<class>.<index>" of the object's own class.
  static std::string toPersistKey(const platform::Archivable& object, int indx);
  static std::string toPersistKey(std::string_view className, int indx);

  // "3|17|254"; an empty list gives an empty text.
  static std::string NSNumbersToIntString(const std::vector<int>& numbers);
  // The reverse: "5||7" gives 5, 0, 7; an empty text gives no numbers.
  static std::vector<int> NSNumbersFromIntString(const std::string& text);

  // Byte offset of the n-th occurrence of `search` in `text`, occurrences
  // allowed to overlap (n below 2 counts as 1). std::string::npos when there
  // are fewer occurrences, and for an empty search, which occurs nowhere.
  static std::size_t indexOfString(std::string_view text, std::string_view search, int count);

  // -1, 0 or 1 comparing dotted versions part by part: "1.2" equals
  // "1.2.0", "1.10" is newer than "1.9".
  static int compareGameVersion(const std::string& a, const std::string& b);

  // The text between the first occurrence of `start` and the first
  // occurrence of `end`, with or without them; nothing when either is
  // missing or `end` comes before `start` has finished.
  static std::optional<std::string> getSubString(const std::string& text, const std::string& start,
                                                 const std::string& end, bool inclusive);
  // The text between the first `start` and the next `end` after it.
  static std::optional<std::string> stringBetweenStrings(const std::string& text, const std::string& start,
                                                         const std::string& end);
  // True when every character is a digit 0-9 (so also for an empty text).
  static bool isStringNumeric(const std::string& text);
  static std::string extractNumberFromText(const std::string& text);

  // n counters, raised one at a time at random n * avg times; a counter
  // that reaches `max` takes no more.
  static std::vector<int> arrayOfNumbers(int n, int avg, int max);
  // A digit text read as `size` two-digit numbers ("0715" -> 7, 15), and
  // back ("%02d" each). Missing digits read and write as 0.
  static std::vector<int> toChunks(const std::string& digits, int size);
  static std::string fromChunks(const std::vector<int>& numbers, int size);

  // Text read as a number the way the stored formats are read: leading
  // blanks, an optional sign and the leading digits; no digits give 0 and a
  // number beyond the type's range gives its limit.
  static int textToInt(std::string_view text);
  static std::int64_t textToLongLong(std::string_view text);
  // Leading decimal number in the C locale ("." point), 0 when there is none.
  static double textToDouble(std::string_view text);
  static float textToFloat(std::string_view text);
  // True when, after blanks, a sign and leading zeros, the text starts with
  // Y, y, T, t or a digit 1-9 ("YES", "true", "1").
  static bool textToBool(std::string_view text);

  // Mean reputation of a list of people (objects or pointers answering
  // getReputation()); 0 for an empty list.
  template <class List>
  static float getAveragePlayerRep(const List& people) {
    if (std::empty(people)) return 0;
    float total = 0;
    for (const auto& person : people) total += helper_detail::deref(person).getReputation();
    return total / static_cast<float>(std::size(people));
  }

  template <class T>
  static std::vector<T> getFirstXItemsFromArray(const std::vector<T>& items, int n) {
    if (n <= 0) return {};
    const std::size_t count = std::min(items.size(), static_cast<std::size_t>(n));
    return std::vector<T>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count));
  }

  // Fisher-Yates from the end, each swap partner drawn without bias from
  // the platform's bounded generator.
  template <class T>
  static void shuffle(std::vector<T>& items) {
    for (std::size_t n = items.size(); n >= 2; --n) {
      const std::size_t j = platform::Platform::random().uniform(static_cast<std::uint32_t>(n));
      using std::swap;
      swap(items[n - 1], items[j]);
    }
  }

  template <class T>
  static std::vector<T> shuffleNSArray(const std::vector<T>& items) {
    std::vector<T> copy = items;
    shuffle(copy);
    return copy;
  }

  // The list cut into groups of `teamsInGroup` in order, each shuffled, then
  // dealt out one by one in turn into as many new groups.
  template <class T>
  static std::vector<std::vector<T>> buildGroups(const std::vector<T>& items, int teamsInGroup) {
    if (teamsInGroup <= 0 || items.empty()) return {};
    const auto size = static_cast<std::size_t>(teamsInGroup);
    std::vector<std::vector<T>> pots;
    for (std::size_t i = 0; i < items.size(); i += size) {
      pots.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(i),
                        items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), i + size)));
      shuffle(pots.back());
    }
    std::vector<std::vector<T>> groups(pots.size());
    std::size_t next = 0;
    for (const auto& pot : pots)
      for (const auto& item : pot) groups[next++ % groups.size()].push_back(item);
    return groups;
  }

  template <class T>
  static std::vector<T> mergeArrays(const std::vector<T>& first, const std::vector<T>& second) {
    std::vector<T> merged = first;
    merged.insert(merged.end(), second.begin(), second.end());
    return merged;
  }

  template <class T>
  static std::vector<T> reverseArray(const std::vector<T>& items) {
    return std::vector<T>(items.rbegin(), items.rend());
  }

  // The people of the given role, in list order, at most maxCount of them
  // (no limit when maxCount is 0 or less).
  template <class T>
  static std::vector<T> getPlayers(const std::vector<T>& people, int role, int maxCount) {
    std::vector<T> found;
    for (const auto& entry : people) {
      const auto& person = helper_detail::deref(entry);
      int personRole;
      if constexpr (requires { person.role(); }) {
        personRole = static_cast<int>(person.role());
      } else {
        personRole = static_cast<int>(person.role);
      }
      if (personRole != role) continue;
      found.push_back(entry);
      if (maxCount > 0 && found.size() >= static_cast<std::size_t>(maxCount)) break;
    }
    return found;
  }

  // ---- Text ----

  // Disguises a name with one letter change: the first of a->e, e->a, i->o,
  // o->i, u->v whose letter occurs, at its first occurrence only.
  static std::string mixUpString(const std::string& text);
  // Accented letters folded to plain ones ("Müller" -> "Muller", "ß" -> "ss").
  static std::string nonASCIIConvert(const std::string& text);
  // The characters in reverse order. (A character beyond the 16-bit range
  // is kept whole: split in two it could not be written as UTF-8.)
  static std::string reverseString(const std::string& text);
  // "A, B, C", or "A, B and C" with the conjunction in the game's language.
  static std::string arrayToStringList(const std::vector<std::string>& items, bool conjunction, bool sort);
  // An http or https address with a host.
  static bool isValidURL(const std::string& text);
  // The text without the characters that are not in `allowed`.
  static std::string removeAllCharsNotInSet(const std::string& text, const std::string& allowed);
  // The month's name in the game's language; 0 is January.
  static std::string getMonthName(int monthIndex);
  // Long and short names of a football role (0 GK ... 7 AT, 8 manager).
  static std::optional<std::string> positionToString(int role);
  static std::optional<std::string> positionToStringShort(int role);

  // ---- Colours and images ----

  static Colour colourFromRGBA(std::uint32_t rgba);
  static Colour colourFromRGB(std::uint32_t rgb);
  static std::optional<std::uint32_t> getColourForRole(int role);
  // Green above 0, red below, the ordinary text colour at 0.
  static std::uint32_t getColourForMoneyVal(std::int64_t amount);
  // "StarRep0" up to 10 ... "StarRep6" from 91.
  static std::string getStarImage(int reputation);
  // The pixel at (x, y) of tightly packed RGBA bytes, rows of width * 4
  // bytes; nothing for a point outside the image or the buffer.
  static std::optional<Colour> getPixel(std::span<const std::uint8_t> rgba, int width, int height, int x, int y);
  static bool getPixelAlpha(std::span<const std::uint8_t> rgba, int width, int height, int x, int y);
  // "2EB82E": six upper-case hex digits of red, green and blue.
  static std::string hexStringFromColor(const Colour& colour);
  // 0xRRGGBB.
  static std::uint32_t getColourCode(const Colour& colour);
  // Red to green by a fraction 0-1.
  static std::uint32_t getPercentColour(float fraction);

  // ---- Two-tone texts ----

  // The first occurrence of `highlight` in the highlight colour, the rest in
  // the normal colour; the runs set no font.
  static StyledText highlightWithAttribute(const std::string& text, const std::string& highlight,
                                           std::uint32_t normalColour, std::uint32_t highlightColour);
  // The same, each run also taking its style's font.
  static StyledText highlightWithAttributeFont(const std::string& text, std::uint32_t normalColour,
                                               const std::string& highlight, std::uint32_t highlightColour);
  // The reputation to one decimal, rounded ("75.4" for 75.38), the digit
  // after the point 3 points smaller.
  static StyledText getReputationAttributedString(float reputation);
  static StyledText getReputationAttributedString(float reputation, std::uint32_t mainColour,
                                                  std::uint32_t fractionColour);
  // One decimal, rounded or cut, optionally with "%"; everything after the
  // point 2 points smaller.
  static StyledText getPercentAttributedString(float value, bool round, bool addPercentSign);
  // Thousands commas and one decimal, the decimal 5 points smaller.
  static StyledText getExpAttributedString(double value, std::uint32_t mainColour, std::uint32_t fractionColour);

  // ---- Support mail and background work ----

  static constexpr const char* kMailComposerNotification = "observerShowMailComposerContactUs";
  static constexpr const char* kMailTo = "mailTo";
  static constexpr const char* kMailSubject = "mailSubject";
  static constexpr const char* kMailBody = "mailBody";
  static constexpr const char* kMailAttachments = "mailAttachments";

  // "Kelvray 2 - Version[<build>] iOS[<system>] Model[<model>] UUID[<install id>]".
  static std::string getEmailDefaultSubject();
  // Asks the app shell to open a mail to the maker; attachments are file paths.
  static void sendEmailTo(const std::vector<std::string>& recipients, const std::string& subject,
                          const std::string& body, const std::vector<std::string>& attachments);
  static void sendEmailTo(const std::vector<std::string>& recipients, const std::string& body,
                          const std::vector<std::string>& attachments);

  // Runs `task` in the background, then `completion` on the main queue.
  static void doInBackgroundTask(platform::Dispatcher::Task task, platform::Dispatcher::Task completion);
};

}  // namespace kelvray
