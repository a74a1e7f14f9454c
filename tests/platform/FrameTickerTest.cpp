/*
 * Drives a frame ticker on a virtual clock and main loop, so half a second of frames passes
 * without real waiting. The fixture moves clock and dispatcher by equal steps; the tests count
 * callbacks and check that stopping, from outside or within a callback, ends them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/FrameTicker.h"
#include "support/ScopedPlatform.h"

namespace kelvray::platform {
namespace {

using ::testing::DoubleNear;
using ::testing::Each;

class DispatcherFrameTickerTest : public ::testing::Test {
 protected:
  // Moves the virtual main loop and the clock on together, a frame at a time.
  void runFor(double seconds) {
    const double step = DispatcherFrameTicker::kFrameSeconds;
    // The half step of slack keeps rounding in the repeated sum from adding a frame: 0.5 seconds
    // must give 30 steps, not 31.
    for (double done = 0; done + step / 2 < seconds; done += step) {
      p.clock->advance(step);
      p.dispatcher->advance(step);
    }
  }

  kelvray::testing::ScopedPlatform p;
  DispatcherFrameTicker ticker;
};

TEST_F(DispatcherFrameTickerTest, CallsBackEveryFrameWithTheClockTimeUntilStopped) {
  std::vector<double> frames;
  const auto id = ticker.start([&](double elapsed) { frames.push_back(elapsed); });
  EXPECT_NE(id, 0u);

  runFor(0.5);
  EXPECT_EQ(frames.size(), 30u);
  EXPECT_THAT(frames, Each(DoubleNear(DispatcherFrameTicker::kFrameSeconds, 1e-9)));

  ticker.stop(id);
  ticker.stop(id);
  runFor(0.5);
  EXPECT_EQ(frames.size(), 30u);
  EXPECT_EQ(p.dispatcher->pendingTimers(), 0u);
}

TEST_F(DispatcherFrameTickerTest, AStopFromInsideTheCallbackEndsTheFramesAtOnce) {
  int frames = 0;
  FrameTicker::TickId id = 0;
  id = ticker.start([&](double) {
    // Captured by reference, because the lambda is built before start returns the id.
    if (++frames == 3) ticker.stop(id);
  });
  int other = 0;
  ticker.start([&](double) { ++other; });

  runFor(1);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(other, 60);
}

}  // namespace
}  // namespace kelvray::platform
