#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/CommentaryChunk.h"
#include "match/RTMatchEngine.h"
#include "model/career/GameFactory.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

// The clock on the virtual clock of the test dispatcher, at the speed the
// career's settings hold.
class RTMatchEngineTest : public ::testing::Test {
 protected:
  RTMatchEngineTest() {
    platform.useSeededRandom(3);
    GameFactory::closeFactory();
  }
  ~RTMatchEngineTest() override { GameFactory::closeFactory(); }

  static void setSpeed(std::uint32_t speed) { GameFactory::sharedInstance().userSettings().setMatchSpeed(speed); }
  double now() const { return platform.dispatcher->now(); }

  testing::ScopedPlatform platform;
  // When each tick ran, and what it was.
  std::vector<std::pair<double, std::string>> ticks;
};

TEST(CommentaryChunkTest, AScenarioIsCutAtItsSeparatorsAndOnlyAnExactMarkerIsTheGoal) {
  using Chunks = std::vector<CommentaryChunk>;
  const struct {
    const char* scenario;
    Chunks chunks;
  } cases[] = {
      {"", {}},
      {"One line", {{"One line", false}}},
      {"Shot|<GOAL>|Scored", {{"Shot", false}, {"<GOAL>", true}, {"Scored", false}}},
      // An empty chunk is an empty line; a separator at the end adds nothing.
      {"a||b|", {{"a", false}, {"", false}, {"b", false}}},
      {"|a", {{"", false}, {"a", false}}},
      {"Shot <GOAL> |< GOAL>", {{"Shot <GOAL> ", false}, {"< GOAL>", false}}},
  };
  for (const auto& c : cases) EXPECT_EQ(CommentaryChunk::split(c.scenario), c.chunks) << c.scenario;
}

TEST_F(RTMatchEngineTest, EachSpeedHasItsWaitsAndAnUnknownSpeedPlaysAt1x) {
  const struct {
    std::uint32_t speed;
    double minute, chunk, flash;
  } cases[] = {
      {0, 0.6, 1.2, 0.2},       {1, 0.3, 0.6, 0.12},      {2, 0.2, 0.4, 0.08},
      {3, 0.06, 0.08, 0.05},    {4, 0.024, 0.03, 0.02},   {5, 0.6, 1.2, 0.2},
      {0xFFFFFFFF, 0.6, 1.2, 0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    setSpeed(c.speed);
    EXPECT_DOUBLE_EQ(RTMatchEngine::getDurationForMinsSpeed(), c.minute);
    EXPECT_DOUBLE_EQ(RTMatchEngine::getDurationForChunkSpeed(), c.chunk);
    EXPECT_DOUBLE_EQ(RTMatchEngine::getGoalFlashSpeed(), c.flash);
  }
}

// Minutes tick while there is no commentary; loaded chunks are shown one a
// tick at the chunk wait, the last one flagged, and then minutes go on.
TEST_F(RTMatchEngineTest, MinutesAndChunksAlternateAtTheirOwnWaits) {
  setSpeed(0);
  int minutes = 0;
  RTMatchEngine* clock = nullptr;
  RTMatchEngine engine(
      [&] {
        ticks.emplace_back(now(), "min");
        if (++minutes == 2) clock->setCurrentChunk(CommentaryChunk::split("a|b|c"));
        return minutes < 4;
      },
      [&](const CommentaryChunk& chunk, bool last) {
        ticks.emplace_back(now(), chunk.text + (last ? " last" : ""));
        return true;
      });
  clock = &engine;
  EXPECT_FALSE(engine.isRunning());
  engine.start();
  EXPECT_TRUE(engine.isRunning());
  platform.dispatcher->advance(100);

  const std::vector<std::pair<double, std::string>> expected = {
      {0.0, "min"}, {0.6, "min"}, {1.2, "a"}, {2.4, "b"}, {3.6, "c last"}, {4.8, "min"}, {5.4, "min"}};
  ASSERT_EQ(ticks.size(), expected.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_NEAR(ticks[i].first, expected[i].first, 1e-9) << i;
    EXPECT_EQ(ticks[i].second, expected[i].second) << i;
  }
  // The fourth minute answered false: the clock has stopped.
  EXPECT_FALSE(engine.isRunning());
  EXPECT_EQ(platform.dispatcher->pendingTimers(), 0u);
}

// The wait already running keeps its length; the one after takes the new
// speed. Starting a running clock does nothing.
TEST_F(RTMatchEngineTest, ASpeedChangeAppliesFromTheNextTickAndStartDoesNotDoubleTheClock) {
  setSpeed(0);
  RTMatchEngine engine([&] { ticks.emplace_back(now(), "min"); return true; },
                       [](const CommentaryChunk&, bool) { return true; });
  engine.start();
  platform.dispatcher->advance(0.3);
  setSpeed(4);
  engine.start();
  EXPECT_EQ(platform.dispatcher->pendingTimers(), 1u);
  platform.dispatcher->advance(0.3 + 0.024 + 0.001);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_NEAR(ticks[1].first, 0.6, 1e-9);
  EXPECT_NEAR(ticks[2].first, 0.624, 1e-9);
}

// A tick that starts the clock again from inside its callback (the second
// half kicking off by itself at half-time) leaves exactly one tick waiting,
// whatever the callback then answers, and the clock still runs at its speed.
TEST_F(RTMatchEngineTest, ARestartFromInsideATickLeavesOneChainOfTicks) {
  setSpeed(0);
  for (const bool answer : {false, true}) {
    SCOPED_TRACE(answer);
    int minutes = 0;
    RTMatchEngine* clock = nullptr;
    RTMatchEngine engine([&] { ++minutes; return true; },
                         [&](const CommentaryChunk&, bool) {
                           clock->start();
                           return answer;
                         });
    clock = &engine;
    engine.setCurrentChunk({{"Half time", false}});
    engine.start();
    EXPECT_EQ(minutes, 1);
    EXPECT_TRUE(engine.isRunning());
    EXPECT_EQ(platform.dispatcher->pendingTimers(), 1u);
    platform.dispatcher->advance(6.0 - 0.001);
    EXPECT_EQ(minutes, 10);
    engine.clearTimer();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(platform.dispatcher->pendingTimers(), 0u);
  }
}

TEST_F(RTMatchEngineTest, AClockThatGoesAwayNeverTicksAgain) {
  setSpeed(0);
  int minutes = 0;
  {
    RTMatchEngine engine([&] { ++minutes; return true; }, [](const CommentaryChunk&, bool) { return true; });
    engine.start();
  }
  EXPECT_EQ(platform.dispatcher->pendingTimers(), 0u);
  platform.dispatcher->advance(10);
  EXPECT_EQ(minutes, 1);
}

}  // namespace
}  // namespace kelvray
