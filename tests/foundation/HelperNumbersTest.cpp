/*
 * Pins down how Helper turns numbers into text, rounds them, reads them back from text and works
 * on lists, mostly through tables of input and expected result. Many rows sit on either side of a
 * threshold or at the ends of the integer range, where a changed step or an overflow shows first.
 * Money texts also depend on state outside Helper: the stored currency, the remote currency switch
 * and the locale's separators. The fixture sets the first two before each test, and tests of
 * random helpers seed the generator so that a run can be repeated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/RemoteSwitches.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

class HelperNumbersTest : public ::testing::Test {
 protected:
  // The switches live in a shared instance that outlasts the fixture, so they are restored before
  // and after each test. The currency is stored explicitly, which keeps the locale's symbol from
  // choosing it.
  HelperNumbersTest() {
    RemoteSwitches::sharedInstance().restoreDefaults();
    GameOptions::setCurrency(GameCurrencyPound);
  }
  ~HelperNumbersTest() override { RemoteSwitches::sharedInstance().restoreDefaults(); }

  testing::ScopedPlatform scoped;
};

TEST_F(HelperNumbersTest, CommasGroupThousandsIncludingThe64BitExtremes) {
  // INT64_MIN has no positive counterpart in 64 bits, so a version that negates the value before
  // grouping its digits would fail on the last row.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {-1500, "-1,500"},
      {-1000000, "-1,000,000"},
      {INT64_MAX, "9,223,372,036,854,775,807"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Helper::commasToNumber(value), text) << value;
}

TEST_F(HelperNumbersTest, MoneyTextsCarryTheSymbolOnlyWhileTheSwitchIsOn) {
  // The symbol goes before the minus sign.
  EXPECT_EQ(Helper::commasToMoney(-5000), "£-5,000");
  EXPECT_EQ(Helper::commasToMoney(1250), "£1,250");
  // The symbol is off by default in this method and has to be asked for with true, unlike in
  // commasToMoney().
  EXPECT_EQ(Helper::commasToLongLongNumber(1250), "1,250");
  GameOptions::setCurrency(GameCurrencyEuro);
  EXPECT_EQ(Helper::commasToLongLongNumber(1250, true), "€1,250");
  // The switch overrules the argument: the call with true below still gets no symbol.
  RemoteSwitches::sharedInstance().setShowCurrency(false);
  EXPECT_EQ(Helper::commasToMoney(-5000), "-5,000");
  EXPECT_EQ(Helper::commasToLongLongNumber(1250, true), "1,250");
}

TEST_F(HelperNumbersTest, ShorthandKeepsOneDecimalCutTowardZero) {
  struct Case {
    std::int64_t value;
    bool symbol;
    const char* text;
  };
  // The tenth is cut, not rounded, and a zero tenth is dropped: 1049 is 1.049 thousand and reads
  // 1k, and 1999999 stays at 1.9m. For negatives the cut goes toward zero, so -2399 gives -2.3k
  // and not -2.4k. Values below 1000 have no unit.
  const Case cases[] = {
      {0, false, "0"},
      {999, false, "999"},
      {1000, false, "1k"},
      {1049, false, "1k"},
      {2000, false, "2k"},
      {-2399, false, "-2.3k"},
      {1560000, false, "1.5m"},
      {1999999, false, "1.9m"},
      {-1000000000, false, "-1bn"},
      {1000000000000, false, "1tr"},
      {1000000000000000, false, "1qd"},
      {1999999999999999999, false, "1,999.9qd"},  // a double quotient would say 2,000qd
      {INT64_MAX, false, "9,223.3qd"},
      {INT64_MIN, false, "-9,223.3qd"},
      {750, true, "£750"},
      {-20, true, "£-20"},
      {1560000, true, "£1.5m"},
      {-2399, true, "£-2.3k"},
  };
  for (const Case& c : cases) EXPECT_EQ(Helper::moneyToShorthand(c.value, c.symbol), c.text) << c.value;
}

TEST_F(HelperNumbersTest, ShorthandUsesTheDeviceSeparatorsAndTheSwitch) {
  EXPECT_EQ(Helper::moneyToShorthand(1560000), "£1.5m");
  EXPECT_EQ(Helper::numberToShorthand(1560000), "1.5m");
  // Stays off for the rest of the test, which is why the localised texts below have no pound sign.
  RemoteSwitches::sharedInstance().setShowCurrency(false);
  EXPECT_EQ(Helper::moneyToShorthand(1560000), "1.5m");

  scoped.locale->decimal = ",";
  // A narrow no-break space, which some locales put between groups of three digits.
  scoped.locale->grouping = "\u202F";
  EXPECT_EQ(Helper::moneyToShorthand(1560000), "1,5m");
  EXPECT_EQ(Helper::moneyToShorthand(INT64_MAX), "9\u202F223,3qd");
  EXPECT_EQ(Helper::commasToNumber(1234567), "1,234,567") << "long numbers are never localised";
}

TEST_F(HelperNumbersTest, OrdinalsMakeOnlyElevenToThirteenExceptions) {
  const std::pair<int, const char*> cases[] = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},   {11, "11th"}, {12, "12th"},
      {13, "13th"},   {21, "21st"},   {22, "22nd"},   {23, "23rd"}, {111, "111st"}, {112, "112nd"},
      {113, "113rd"}, {0, "0th"},     {-1, "-1th"},   {-22, "-22th"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(Helper::suffix(number), text) << number;
  // With true the number is grouped in thousands, while the ending still follows the number
  // itself: 1001 ends in 1 and takes "st".
  EXPECT_EQ(Helper::suffix(1001, true), "1,001st");
  EXPECT_EQ(Helper::suffix(1234, true), "1,234th") << "no currency symbol even with the switch on";
}

TEST_F(HelperNumbersTest, RoundMoneyAtEveryThreshold) {
  // Below 50, negatives included, values pass unchanged. Above that they go to the nearest
  // multiple of a step that grows with the value, and a half goes up. From 50000 the step is 5000,
  // so 52499 is less than half a step above 50000 and falls back, while 52500 is exactly half and
  // becomes 55000. From 150000 the step is 25000, which puts the turning point at 162500.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 0},
      {49, 49},
      {-5, -5},
      {50, 50},
      {52, 50},
      {53, 55},
      {74, 75},
      {99, 100},
      {104, 100},
      {105, 110},
      {999, 1000},
      {1049, 1000},
      {1050, 1100},
      {9999, 10000},
      {10499, 10000},
      {10500, 11000},
      {49999, 50000},
      {52499, 50000},
      {52500, 55000},
      {100000, 100000},
      {100001, 100000},
      {137600, 140000},
      {149999, 150000},
      {150000, 150000},
      {162499, 150000},
      {162500, 175000},
      {1000000, 1000000},
      {1000001, 1000000},
      {1050000, 1100000},
      {2450000, 2500000},
      {10000000, 10000000},
      {10000001, 10000000},
      {10500000, 11000000},
      // Adding half a step here overflows 32 bits.
      {2146983648, 2147000000},
      {INT32_MAX, 2147000000},
      {INT32_MIN, INT32_MIN},
  };
  for (const auto& [value, rounded] : cases) EXPECT_EQ(Helper::roundMoney(value), rounded) << value;
}

TEST_F(HelperNumbersTest, RoundLongLongMoneyKeepsTwoToFourSignificantDigits) {
  // The step does not follow from the number of digits alone. 1009 goes to the nearest ten and
  // gives 1010, but 1010 goes to the nearest hundred and gives 1000. In the same way 100900 is
  // rounded to thousands and 123456 to ten thousands. Negative values pass unchanged.
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {-500, -500},       {100, 100},         {101, 100},
      {105, 110},         {1009, 1010},       {1010, 1000},
      {5049, 5000},       {123456, 120000},   {100900, 101000},
      {INT64_MAX, 9200000000000000000},  // half a step added would overflow when signed
  };
  for (const auto& [value, rounded] : cases) EXPECT_EQ(Helper::roundLongLongMoney(value), rounded) << value;
}

TEST_F(HelperNumbersTest, RoundDownKeepsTheLeadingCharacters) {
  struct Case {
    std::int64_t value;
    int digits;
    std::int64_t result;
  };
  // A minus sign counts as one of the kept characters, so -1234 with 2 keeps "-1" and becomes
  // -1000. Asking for more digits than there are, or for a negative number of them, returns the
  // value as it is; asking for 0 gives 0.
  const Case cases[] = {
      {1234567, 2, 1200000}, {987, 3, 987},  {987, 5, 987},   {987, -1, 987},
      {987, 0, 0},           {-1234, 2, -1000}, {INT64_MAX, 1, 9000000000000000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Helper::roundDownToMostSignificantDigits(c.value, c.digits), c.result) << c.value << "/" << c.digits;
}

TEST_F(HelperNumbersTest, UncalledRoundingAndTimeHelpers) {
  // 2.25 is exact in binary, so this is a true half, and it goes up to 2.3, not to the even 2.2.
  EXPECT_FLOAT_EQ(Helper::roundFloatTo1DecimalPlaces(2.25f), 2.3f);
  EXPECT_FLOAT_EQ(Helper::roundFloatTo1DecimalPlaces(-2.26f), -2.3f);
  EXPECT_FLOAT_EQ(Helper::roundFloatTo2DecimalPlaces(3.14159f), 3.14f);
  // Times are rounded down to a step that grows with the length, with 30 seconds as the least
  // result. 119 drops to 110 and 3599 to 3300, while 259199, one second short of three days, drops
  // to two full days, 172800.
  const std::pair<std::int64_t, std::int64_t> buildTimes[] = {
      {5, 30},       {30, 30},         {119, 110},        {299, 270},       {899, 840},     {3599, 3300},
      {14399, 13500}, {43199, 39600},  {86399, 72000},    {172799, 129600}, {172800, 172800}, {259199, 172800},
  };
  for (const auto& [seconds, rounded] : buildTimes) EXPECT_EQ(Helper::roundBuildTime(seconds), rounded) << seconds;
  // The result is the first date minus the second, in whole minutes cut toward zero. 119 seconds
  // give 1, and the reversed order gives -1, not -2.
  EXPECT_EQ(Helper::minsBetweenDates({1000}, {1000 - 119}), 1);
  EXPECT_EQ(Helper::minsBetweenDates({1000 - 119}, {1000}), -1);
  EXPECT_EQ(Helper::minsToHoursAndMinsString(125), "2 hours, 5 mins");
  // A part that is zero is left out, here the minutes and below the hours.
  EXPECT_EQ(Helper::minsToHoursAndMinsString(120), "2 hours");
  EXPECT_EQ(Helper::minsToHoursAndMinsString(59), "59 mins");
}

TEST_F(HelperNumbersTest, GameVersionsCompareNumberByNumber) {
  struct Case {
    const char* a;
    const char* b;
    int result;
  };
  // Parts are compared as numbers, so 1.10 is above 1.9, and missing parts count as 0, which makes
  // 1.2 equal to 1.2.0. A part without digits also reads as 0, and a trailing carriage return is
  // ignored. The last part of 1.99999999999 is too big for 32 bits and must still compare as the
  // larger.
  const Case cases[] = {
      {"1.2", "1.2.0", 0}, {"1.10", "1.9", 1},  {"2", "1.9.9", 1},         {"1.0", "1", 0},
      {"1.0.1", "1.0", 1}, {"1.0", "1.0.1", -1}, {"2.1\r", "2.1", 0},       {"", "0", 0},
      {"1.a", "1.0", 0},   {"1.9", "1.10", -1}, {"1.99999999999", "1.2", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Helper::compareGameVersion(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST_F(HelperNumbersTest, IntListsRoundTrip) {
  const std::vector<std::vector<int>> lists = {{}, {0}, {3, 17, 254}, {-5, INT_MIN, INT_MAX}};
  for (const auto& list : lists) EXPECT_EQ(Helper::NSNumbersFromIntString(Helper::NSNumbersToIntString(list)), list);
  EXPECT_EQ(Helper::NSNumbersToIntString({3, 17, 254}), "3|17|254");
}

TEST_F(HelperNumbersTest, IntListPiecesReadTheirLeadingNumberAndSaturate) {
  // An empty text is an empty list, but once there is a separator each empty piece counts as 0, so
  // "|" gives two zeros. Text after the leading digits is dropped, and numbers beyond the int
  // range stop at its nearest end.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"", {}},
      {"5||7", {5, 0, 7}},
      {"|", {0, 0}},
      {" 7", {7}},
      {"x", {0}},
      {"12abc|-3|+4", {12, -3, 4}},
      {"99999999999", {INT_MAX}},
      {"-99999999999", {INT_MIN}},
      {"2147483647|-2147483648|2147483648", {INT_MAX, INT_MIN, INT_MAX}},
  };
  for (const auto& [text, numbers] : cases) EXPECT_EQ(Helper::NSNumbersFromIntString(text), numbers) << text;
}

TEST_F(HelperNumbersTest, TextToNumberReadsNeverWrap) {
  // One more than INT64_MAX, so the read has to stop at the limit.
  EXPECT_EQ(Helper::textToLongLong("9223372036854775808"), INT64_MAX);
  EXPECT_EQ(Helper::textToLongLong("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(Helper::textToLongLong("-99999999999999999999999"), INT64_MIN);
  // The leading space is skipped and the x ends the number, leaving -2.5 times 10.
  EXPECT_DOUBLE_EQ(Helper::textToDouble(" -2.5e1x"), -25.0);
  // The word is not taken as a number, so it gives 0. A numeral too large for the type does become
  // infinity, as the next line shows.
  EXPECT_DOUBLE_EQ(Helper::textToDouble("inf"), 0.0);
  EXPECT_EQ(Helper::textToFloat("1e999"), std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(Helper::textToFloat("+.5"), 0.5f);
  // Spaces, a sign and leading zeros are passed over before the deciding character: "  +007" is
  // true because of the 7, and "00" has nothing left and is false.
  const std::pair<const char*, bool> bools[] = {{"YES", true}, {"true", true}, {"1", true},    {"  +007", true},
                                                {"-1", true},  {"NO", false},  {"0", false},   {"00", false},
                                                {"", false},   {"false", false}};
  for (const auto& [text, value] : bools) EXPECT_EQ(Helper::textToBool(text), value) << text;
}

// The count says which hit is wanted, starting from 1; 0 and negative counts are treated as 1. The
// search moves on by one character after a hit, so "aa" is found in "aaa" at 0 and again at 1. Too
// few hits give npos.
TEST_F(HelperNumbersTest, IndexOfStringCountsOverlappingHits) {
  struct Case {
    const char* text;
    const char* search;
    int count;
    std::size_t at;
  };
  const Case cases[] = {
      {"A|B|C", "|", 2, 3},
      {"A|B", "|", 3, std::string::npos},
      {"A|B", "|", 0, 1},
      {"A|B", "|", -4, 1},
      {"aaa", "aa", 1, 0},
      {"aaa", "aa", 2, 1},
      {"aaa", "aa", 3, std::string::npos},
      {"abc", "x", 1, std::string::npos},
      {"abc", "", 1, std::string::npos},  // an empty search finds nothing
      {"", "", 2, std::string::npos},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Helper::indexOfString(c.text, c.search, c.count), c.at) << c.text << " / " << c.search << " / " << c.count;
}

TEST_F(HelperNumbersTest, ShuffleIsFisherYatesOnTheBoundedGenerator) {
  std::vector<int> items(10);
  std::iota(items.begin(), items.end(), 0);

  auto reference = scoped.useSeededRandom(99);
  std::vector<int> expected = items;
  // Repeats the expected algorithm by hand. The bounds run from 10 down to 2 and each is drawn
  // once; another order or an extra draw for the last element would shift the stream and change
  // the result.
  for (std::size_t n = expected.size(); n >= 2; --n)
    std::swap(expected[n - 1], expected[reference->uniform(static_cast<std::uint32_t>(n))]);

  // Seeded again with the same number, because the loop above has used up draws and the shuffle
  // must start from the same point.
  scoped.useSeededRandom(99);
  const std::vector<int> shuffled = Helper::shuffleNSArray(items);
  EXPECT_EQ(shuffled, expected);
  EXPECT_EQ(items[0], 0) << "the input stays as it was";

  std::vector<int> single{5};
  Helper::shuffle(single);
  EXPECT_EQ(single, std::vector<int>{5});
}

// The smallest type the list templates accept here: the average calls getReputation(), and the
// role filter has just the plain member to go by.
struct Rated {
  float reputation;
  int role;
  float getReputation() const { return reputation; }
};

TEST_F(HelperNumbersTest, ListHelpers) {
  EXPECT_FLOAT_EQ(Helper::getAveragePlayerRep(std::vector<Rated>{{60, 0}, {70, 1}, {80, 1}}), 70.0f);
  // An empty list gives 0 where a plain division by the size would give a non-number.
  EXPECT_FLOAT_EQ(Helper::getAveragePlayerRep(std::vector<Rated>{}), 0.0f);
  const Rated a{1, 0}, b{2, 7}, c{3, 7};
  EXPECT_FLOAT_EQ(Helper::getAveragePlayerRep(std::vector<const Rated*>{&a, &c}), 2.0f);
  // The last argument limits the result. 0 means no limit, and 1 below keeps the first match only.
  EXPECT_EQ(Helper::getPlayers(std::vector<const Rated*>{&a, &b, &c}, 7, 0), (std::vector<const Rated*>{&b, &c}));
  EXPECT_EQ(Helper::getPlayers(std::vector<const Rated*>{&a, &b, &c}, 7, 1), (std::vector<const Rated*>{&b}));

  EXPECT_EQ(Helper::getFirstXItemsFromArray(std::vector<int>{1, 2, 3}, 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(Helper::getFirstXItemsFromArray(std::vector<int>{1, 2, 3}, 9), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Helper::getFirstXItemsFromArray(std::vector<int>{1, 2, 3}, -1).empty());

  // 3 is the number of chunks, not their width. Each chunk takes two characters, and "07" split
  // into 2 has nothing left for the second, which becomes 0.
  EXPECT_EQ(Helper::toChunks("071523", 3), (std::vector<int>{7, 15, 23}));
  EXPECT_EQ(Helper::toChunks("07", 2), (std::vector<int>{7, 0}));
  // Pads 7 to "07", so the text splits back into the same numbers.
  EXPECT_EQ(Helper::fromChunks({7, 15, 23}, 3), "071523");
  EXPECT_EQ(Helper::getSubString("x<a>y</a>z", "<a>", "</a>", false), "y");
  EXPECT_EQ(Helper::getSubString("x<a>y</a>z", "<a>", "</a>", true), "<a>y</a>");
  EXPECT_EQ(Helper::getSubString("</a>x<a>", "<a>", "</a>", false), std::nullopt) << "end before start";
  // Looks for the end mark after the start mark and so passes over the leading "</a>" that makes
  // getSubString() give up above.
  EXPECT_EQ(Helper::stringBetweenStrings("</a>x<a>y</a>", "<a>", "</a>"), "y");
  EXPECT_EQ(Helper::stringBetweenStrings("x<a>y", "<a>", "</a>"), std::nullopt);
  EXPECT_TRUE(Helper::isStringNumeric("0123"));
  EXPECT_FALSE(Helper::isStringNumeric("12a"));
  // Keeps the digits alone. The k is dropped like the comma and does not multiply by a thousand.
  EXPECT_EQ(Helper::extractNumberFromText("£1,250k"), "1250");
}

TEST_F(HelperNumbersTest, RandomCountersStopAtTheirMaximum) {
  scoped.useSeededRandom(7);
  // Four counters share 12 steps, and none may go above 4. Their room is 16 in all, so the full
  // sum has to be reached without breaking the limit.
  const std::vector<int> counters = Helper::arrayOfNumbers(4, 3, 4);
  ASSERT_EQ(counters.size(), 4u);
  EXPECT_EQ(std::accumulate(counters.begin(), counters.end(), 0), 12);
  for (int counter : counters) EXPECT_LE(counter, 4);

  // 3 is the size of a group, so six items make two groups. The sizes are checked but not which
  // item lands where.
  const auto groups = Helper::buildGroups(std::vector<int>{1, 2, 3, 4, 5, 6}, 3);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].size(), 3u);
  EXPECT_EQ(groups[1].size(), 3u);
}

}  // namespace
}  // namespace kelvray
