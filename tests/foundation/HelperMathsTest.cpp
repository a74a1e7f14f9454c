#include "foundation/HelperMaths.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using Draws = std::vector<std::uint32_t>;

class HelperMathsTest : public ::testing::Test {
 protected:
  void script(const Draws& draws) {
    for (const std::uint32_t d : draws) platform.random->push(d);
  }
  std::uint64_t drawsUsed() const { return platform.random->drawCount(); }

  testing::ScopedPlatform platform;
};

TEST_F(HelperMathsTest, RandomIntIsHalfOpenModuloOfOneDraw) {
  struct Case {
    int lo, hi;
    Draws draws;
    int expected;
  };
  const Case cases[] = {
      {0, 10, {0xFFFFFFFF}, 5},
      {-5, 5, {0}, -5},
      {-5, 5, {9}, 4},
      {3, 3, {}, 3},  // no draw at all
      {0, 1, {0xFFFFFFFF}, 0},
      {5, 6, {123456789}, 5},
      {0, 4, {0xFFFFFFFF}, 3},
      // hi below lo: the span wraps as an unsigned number, so the result
      // leaves the range between the two.
      {5, 0, {0xFFFFFFFF}, 9},
      // The widest span wraps the sum without overflow.
      {INT_MIN, INT_MAX, {0xFFFFFFFE}, INT_MAX - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "randomInt(" << c.lo << ", " << c.hi << ")");
    const std::uint64_t before = drawsUsed();
    script(c.draws);
    EXPECT_EQ(HelperMaths::randomInt(c.lo, c.hi), c.expected);
    EXPECT_EQ(drawsUsed() - before, c.draws.size());
  }
}

TEST_F(HelperMathsTest, RandomFloatRoundsOnceAndCanReachTheUpperEnd) {
  struct Case {
    float a, b;
    std::uint32_t draw;
    float expected;
  };
  const float justBelowOne = std::nextafter(1.0f, 0.0f);
  const Case cases[] = {
      {0, 1, 0, 0.0f},
      {0, 1, 0xFFFFFF80, 1.0f},  // the top 128 draws round up to b
      {0, 1, 0xFFFFFF7F, justBelowOne},
      {2, 4, 0x80000000, 3.0f},
      {-1, 1, 0, -1.0f},
      {10, 0, 0x40000000, 7.5f},
      // Worked in double and rounded once; float arithmetic would fall
      // short of these.
      {0, 5, 0xFFFFFF7F, 5.0f},
      {0, 10, 0x55555555, 0x1.aaaaaap+1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "randomFloat(" << c.a << ", " << c.b << ") draw " << c.draw);
    script({c.draw});
    EXPECT_EQ(HelperMaths::randomFloat(c.a, c.b), c.expected);
  }
  EXPECT_EQ(drawsUsed(), std::size(cases));
}

TEST_F(HelperMathsTest, ChanceAndCoinFollowTheRoundedDraw) {
  struct Case {
    float p;
    std::uint32_t draw;
    bool expected;
  };
  const Case chances[] = {
      {1.0f, 0xFFFFFFFF, true},  // the draw may round to exactly 1
      {1.0f, 0, true},
      {0.0f, 0, true},  // only an exact zero passes a zero chance
      {0.0f, 1, false},
      {-0.1f, 0, false},
      {0.5f, 0x80000000, true},
      {0.5f, 0x80000100, false},
  };
  for (const Case& c : chances) {
    SCOPED_TRACE(::testing::Message() << "percentChance(" << c.p << ") draw " << c.draw);
    script({c.draw});
    EXPECT_EQ(HelperMaths::percentChance(c.p), c.expected);
  }

  // Draws just below one half round up to 0.5 and so count as "no".
  const std::pair<std::uint32_t, bool> coins[] = {
      {0, true}, {0x7FFFFFBF, true}, {0x7FFFFFC0, false}, {0xFFFFFFFF, false}};
  for (const auto& [draw, expected] : coins) {
    script({draw});
    EXPECT_EQ(HelperMaths::randomBoolean(), expected) << "draw " << draw;
  }
  EXPECT_EQ(drawsUsed(), std::size(chances) + std::size(coins));
}

TEST_F(HelperMathsTest, WeightedPickChoosesTheFirstRunningSumAboveTheDraw) {
  struct Case {
    std::vector<float> weights;
    std::uint32_t draw;
    int expected;
  };
  const Case cases[] = {
      {{0, 0, 5}, 0, 2},
      {{0, 0, 5}, 0xFFFFFFFF, 2},
      {{0, 0, 0}, 0x12345678, 2},  // nothing positive: the last index
      {{1, 1}, 0, 0},
      {{1, 1}, 0x80000000, 1},  // r exactly 1.0: strictly greater is needed
      {{1, 1}, 0x7FFFFFFF, 1},  // rounds up to r = 1.0
      // r rounds up to the total: the trailing zero weight must not win.
      {{5, 0}, 0xFFFFFFFF, 0},
      {{5, 0, 0}, 0xFFFFFFFF, 0},
      {{0, 3, 0, 2}, 0xFFFFFFFF, 3},
      {{0, 3, 0, 2}, 0, 1},
      {{7}, 0xFFFFFFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "weights of size " << c.weights.size() << ", draw " << c.draw);
    const std::uint64_t before = drawsUsed();
    script({c.draw});
    EXPECT_EQ(HelperMaths::pickWeightedRandomIndx(c.weights), c.expected);
    EXPECT_EQ(drawsUsed() - before, 1u);
  }
}

TEST_F(HelperMathsTest, WeightedPickReadsAnyNumberTypeAndPicksTheItem) {
  script({0x80000000});  // r = 3.0 of the total 6
  EXPECT_EQ(HelperMaths::pickWeightedRandomIndx(std::vector<int>{1, 2, 3}), 2);

  const std::vector<std::string> items = {"a", "b", "c"};
  script({0});
  EXPECT_EQ(HelperMaths::pickWeightedRandom(items, std::vector<double>{0, 0, 5}), "c");

  EXPECT_EQ(HelperMaths::pickWeightedRandomIndx(std::vector<float>{}), -1);
  EXPECT_EQ(HelperMaths::pickWeightedRandom(items, std::vector<int>{}), std::nullopt);
  EXPECT_EQ(drawsUsed(), 2u);
}

TEST_F(HelperMathsTest, PicksFromListsDrawOncePerElement) {
  const std::vector<std::string> four = {"a", "b", "c", "d"};
  const std::vector<std::string> none;

  // Without replacement, in draw order; the last remaining element still
  // costs a draw.
  script({2, 0, 1, 0});
  EXPECT_EQ(HelperMaths::pickRandomFromArray(four, 10), (std::vector<std::string>{"c", "a", "d", "b"}));
  EXPECT_EQ(drawsUsed(), 4u);

  script({5, 5});
  EXPECT_EQ(HelperMaths::pickRandomFromArray(four, 2), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(drawsUsed(), 6u);

  script({6});
  EXPECT_EQ(HelperMaths::pickRandomFromArray(four), "c");
  script({7});
  EXPECT_EQ(HelperMaths::randomIndxFromList(four), 3);
  EXPECT_EQ(drawsUsed(), 8u);

  // Nothing to pick from, or nothing asked for: no draw.
  EXPECT_TRUE(HelperMaths::pickRandomFromArray(four, 0).empty());
  EXPECT_TRUE(HelperMaths::pickRandomFromArray(four, -3).empty());
  EXPECT_TRUE(HelperMaths::pickRandomFromArray(none, 3).empty());
  EXPECT_EQ(HelperMaths::pickRandomFromArray(none), std::nullopt);
  EXPECT_EQ(HelperMaths::randomIndxFromList(none), -1);
  EXPECT_EQ(HelperMaths::pickRandomFromStrings(none), std::nullopt);
  EXPECT_EQ(HelperMaths::pickRandomFromStrings({"only"}), "only");
  EXPECT_EQ(drawsUsed(), 8u);

  script({1});
  EXPECT_EQ(HelperMaths::pickRandomFromStrings({"x", "y"}), "y");
}

TEST_F(HelperMathsTest, PointsDrawXThenY) {
  script({0xFFFFFFFF, 7});
  EXPECT_EQ(HelperMaths::randomPointInSize({10.9, 4.2}), (HelperMaths::Point{5, 3}));

  // The bounded draw keeps the high word of draw * bound.
  script({0x80000001, 0xC0000001});
  EXPECT_EQ(HelperMaths::randomPointInRect({100, 200, 10, 4}), (HelperMaths::Point{105, 203}));
  EXPECT_EQ(drawsUsed(), 4u);
}

TEST_F(HelperMathsTest, RarelyUsedDraws) {
  // Below two there is nothing to roll.
  EXPECT_TRUE(HelperMaths::oneInXChance(1));
  EXPECT_TRUE(HelperMaths::oneInXChance(0));
  EXPECT_EQ(drawsUsed(), 0u);

  script({2, 3, 7});
  EXPECT_TRUE(HelperMaths::oneInXChance(4));
  EXPECT_FALSE(HelperMaths::oneInXChance(4));
  EXPECT_TRUE(HelperMaths::oneInXChance(5));  // 7 mod 5 is the halved 2

  script({0, 0x80000000});
  EXPECT_EQ(HelperMaths::oneToMinusOne(), -1.0f);
  EXPECT_EQ(HelperMaths::oneToMinusOne(), 0.0f);
}

TEST(HelperMaths, MapClampsToTheOutputRange) {
  struct Case {
    float v, inMin, inMax, outMin, outMax, expected;
  };
  const Case cases[] = {
      {5, 0, 10, 100, 0, 50},
      {-1, 0, 10, 100, 0, 100},
      {11, 0, 10, 0, 1, 1},
      {3, 0, 10, 2, 2, 2},
      {2.5f, 0, 10, 0, 1, 0.25f},
      {2.5f, 0, 10, 1, 0, 0.75f},
      {0, 0, 10, 1, 0, 1},
      {10, 0, 10, 1, 0, 0},
      // One rounding, not two: the fused result differs in the last bit.
      {0.1f, 0, 10, 0.1f, 2.2f, 0x1.ef9db2p-4f},
      // An empty input range divides to a non-number, which lands on the
      // smaller end of either output range.
      {5, 5, 5, 0, 10, 0},
      {5, 5, 5, 10, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelperMaths::map(c.v, c.inMin, c.inMax, c.outMin, c.outMax), c.expected)
        << "map(" << c.v << ", " << c.inMin << ", " << c.inMax << ", " << c.outMin << ", " << c.outMax << ")";
  }
}

TEST(HelperMaths, HashRunsOverUtf16Units) {
  const std::pair<std::string, std::uint32_t> cases[] = {
      {"", 0},
      {"a", 97},
      {"hello world", 1794106052u},
      {"Kelvray Athletic v Dunmore Rovers", 3227902379u},  // wraps
      {"\xC3\xA9", 0xE9},                                  // one unit for é
      {"\xF0\x9F\x98\x80", 0xD83Du * 31u + 0xDE00u},       // a surrogate pair
      {"\xE2\x82", 0xFFFDu * 31u + 0xFFFDu},               // one U+FFFD per malformed byte
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(HelperMaths::hash(text), expected) << text;
}

TEST(HelperMaths, DrawsOverManyRoundsStayInRangeAndBalanced) {
  testing::ScopedPlatform platform;
  platform.useSeededRandom(20240611);
  int seen[5] = {};
  int second = 0;
  const int rounds = 20000;
  for (int i = 0; i < rounds; ++i) {
    ++seen[HelperMaths::randomInt(0, 4)];
    second += HelperMaths::pickWeightedRandomIndx(std::vector<int>{1, 1});
  }
  EXPECT_EQ(seen[4], 0);
  for (int v = 0; v < 4; ++v) EXPECT_GT(seen[v], rounds / 5) << v;
  EXPECT_NEAR(second, rounds / 2, rounds / 20);
}

}  // namespace
}  // namespace kelvray
