#include "platform/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "platform/testing/FakeRandomSource.h"

namespace kelvray::platform {
namespace {

// Gross faults in the generator (a broken round, a stuck counter) show as
// lopsided bits or buckets long before a player would notice them.
TEST(SystemRandomSourceTest, DrawsAreEvenAcrossBitsAndBuckets) {
  SystemRandomSource source;
  constexpr int kDraws = 1 << 20;
  std::array<int, 32> bitsSet{};
  std::array<int, 16> buckets{};
  for (int i = 0; i < kDraws; ++i) {
    const std::uint32_t d = source.next32();
    for (int b = 0; b < 32; ++b) bitsSet[b] += (d >> b) & 1u;
    ++buckets[d >> 28];
  }
  // Both bounds are over five standard deviations wide.
  for (int b = 0; b < 32; ++b) EXPECT_NEAR(bitsSet[b], kDraws / 2, kDraws / 100) << "bit " << b;
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(buckets[k], kDraws / 16, kDraws / 16 / 50) << "bucket " << k;
}

TEST(SystemRandomSourceTest, EveryThreadHasItsOwnStream) {
  SystemRandomSource source;
  std::vector<std::uint32_t> first(8), second(8);
  std::thread a([&] { for (auto& d : first) d = source.next32(); });
  std::thread b([&] { for (auto& d : second) d = source.next32(); });
  a.join();
  b.join();
  EXPECT_NE(first, second);
}

TEST(RandomSourceTest, UniformStaysBelowItsBound) {
  testing::ScriptedRandomSource scripted;
  EXPECT_EQ(scripted.uniform(0), 0u);
  EXPECT_EQ(scripted.drawCount(), 0u);
  SystemRandomSource source;
  std::array<int, 3> seen{};
  for (int i = 0; i < 3000; ++i) {
    const std::uint32_t v = source.uniform(3);
    ASSERT_LT(v, 3u);
    ++seen[v];
  }
  for (int count : seen) EXPECT_GT(count, 800);
}

}  // namespace
}  // namespace kelvray::platform
