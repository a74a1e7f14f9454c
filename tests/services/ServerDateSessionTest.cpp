/*
 * Checks how a session turns the server's reply into a running clock, and how the display link
 * beneath it hands out frame times. A typical test scripts a reply in the fake HTTP client, starts
 * a sync and drains the fake main queue, because a reply takes effect only there. Simulated frames
 * then move the clock, and its date is compared with the one fetched. Session, ticker, lifecycle
 * and log all work on one set of platform fakes, which the fixture builds ahead of the session.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "services/NetworkHelper.h"
#include "services/ServerDateSession.h"
#include "services/TQDisplayLink.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using platform::Date;

constexpr double kNewYear2026 = 1767225600;  // 2026-01-01 00:00:00 UTC

// Gives every test its own fakes, session and captured log. Members are built in the order
// declared, so the fakes stand before the session is made, and they are destroyed in reverse, so
// the session goes first.
class ServerDateSessionTest : public ::testing::Test {
 protected:
  ServerDateSessionTest() {
    // The previous sink is kept because the new one refers to this object and must not outlive it.
    previousSink_ = platform::Console::setSink([this](std::string_view line) { log.emplace_back(line); });
  }
  ~ServerDateSessionTest() override {
    // Breaks the session-ticker pair so the session is released.
    session->stopDisplayLink();
    // Done in the destructor's body, while log still exists, so no console line can reach a
    // destroyed vector. The stop above comes first, so what it logs is still caught.
    platform::Console::setSink(std::move(previousSink_));
  }

  std::string timeUrl() const { return p.settings->serverUrlFor(NetworkHelper::kServerTimePath); }
  // The later call wins: tests change the reply between two syncs by serving the same URL again.
  void serve(const std::string& body, long status = 200) { p.http->respond(timeUrl(), status, body); }

  // A sync that the server answers with `body`; true when the completion ran.
  bool syncAnswered(const std::string& body) {
    serve(body);
    bool completed = false;
    // The callback refers to a local, so the queue is drained before this method returns. After a
    // refused or failed sync completed stays false.
    session->syncWithServer([&] { completed = true; });
    p.dispatcher->runUntilIdle();
    return completed;
  }

  // Dereferences the date without a check, so call it only while the session has a time; the tests
  // assert that first.
  double secondsSinceSync(double fetched) const { return session->getServerDate()->secondsSince1970 - fetched; }

  kelvray::testing::ScopedPlatform p;
  std::shared_ptr<ServerDateSession> session = std::make_shared<ServerDateSession>();
  std::vector<std::string> log;

 private:
  platform::Console::Sink previousSink_;
};

// One reply and what should come of it. An empty accepted means the reply is refused, which must
// show in four places: no completion, no ticking, no running ticker and no date.
struct TimeCase {
  const char* name;
  std::string body;
  long status;
  std::optional<double> accepted;
};

// By name: printed whole, the bytes of the case would be part of the test's
// name in ctest and change from build to build.
void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.name; }

class TimeDocumentTest : public ServerDateSessionTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeDocumentTest, OnlyADateFrom2024To2100BecomesTheClock) {
  const TimeCase& c = GetParam();
  // Does not use syncAnswered, because the state between asking and draining the queue is checked
  // too.
  serve(c.body, c.status);
  bool completed = false;
  session->syncWithServer([&] { completed = true; });
  EXPECT_FALSE(session->isSynced()) << "the answer is used on the main queue";
  p.dispatcher->runUntilIdle();

  // One request in every case: a refused reply does not make the session ask again by itself.
  EXPECT_EQ(p.http->requestCount(timeUrl()), 1);
  EXPECT_EQ(completed, c.accepted.has_value());
  EXPECT_EQ(session->isTicking(), c.accepted.has_value());
  EXPECT_EQ(p.frameTicker->runningCount(), c.accepted ? 1u : 0u);
  if (c.accepted) {
    ASSERT_TRUE(session->getServerDate());
    EXPECT_EQ(session->getServerDate()->secondsSince1970, *c.accepted);
  } else {
    EXPECT_FALSE(session->getServerDate());
  }
}

// The limits are whole UTC years: 1704067200 is the first second of 2024 and accepted, one less is
// refused; 4133980799 is the last second of 2100 and accepted, one more is refused. A leading
// number counts even with a space before it and text after it, and a fraction is kept. In NotUtf8
// the literal is split because the hex escape would otherwise swallow the digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TimeDocumentTest,
    ::testing::Values(TimeCase{"NewYear2026", "1767225600", 200, kNewYear2026},
                      TimeCase{"WithFraction", "1767225600.75", 200, kNewYear2026 + 0.75},
                      TimeCase{"LeadingNumberOfText", " 1767225600 UTC\n", 200, kNewYear2026},
                      TimeCase{"First2024Second", "1704067200", 200, 1704067200.0},
                      TimeCase{"Last2023Second", "1704067199", 200, std::nullopt},
                      TimeCase{"Last2100Second", "4133980799", 200, 4133980799.0},
                      TimeCase{"First2101Second", "4133980800", 200, std::nullopt},
                      TimeCase{"Zero", "0", 200, std::nullopt},
                      TimeCase{"NoNumber", "abc", 200, std::nullopt},
                      TimeCase{"Negative", "-1767225600", 200, std::nullopt},
                      TimeCase{"Huge", "1e300", 200, std::nullopt},
                      TimeCase{"NotUtf8", "17672\xff" "25600", 200, std::nullopt},
                      TimeCase{"EmptyBody", "", 200, std::nullopt},
                      TimeCase{"ServerError", "1767225600", 500, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerDateSessionTest, LogsWhatTheServerSaidOrThatNothingCame) {
  EXPECT_TRUE(syncAnswered("1767225600.5"));
  // The reply is logged as it came, while the date beside it is printed in whole seconds, so the
  // .5 shows only once.
  EXPECT_THAT(log, Contains("String returned from the site is: 1767225600.5 and date is:2026-01-01 00:00:00 +0000"));
  EXPECT_THAT(log, Contains("starting server date session..."));

  // Cleared so that the exact list below covers just the second sync: the first one's ticker is
  // stopped, the failure is reported, and nothing is started.
  log.clear();
  EXPECT_FALSE(syncAnswered(""));
  EXPECT_THAT(log, ElementsAre("stopping server date session...", "nsdata download failed"));

  // The failed sync has also removed the earlier time, so the line shows (null) and not the date
  // from the first reply.
  session->debug();
  EXPECT_EQ(log.back(), "Server time         : (null)");
  EXPECT_TRUE(syncAnswered("1767225600"));
  session->debug();
  EXPECT_EQ(log.back(), "Server time         : 2026-01-01 00:00");
}

TEST_F(ServerDateSessionTest, WithoutANetworkNothingIsAsked) {
  p.reachability->reachable = false;
  EXPECT_FALSE(syncAnswered("1767225600"));
  // The served reply would have been accepted, so the empty list shows that reachability is
  // checked before any request goes out.
  EXPECT_TRUE(p.http->requests().empty());
  EXPECT_THAT(log, Contains("No internet connection!"));
  EXPECT_FALSE(session->isSynced());
}

TEST_F(ServerDateSessionTest, TheClockMovesInStepsOfAtLeastAQuarterSecond) {
  ASSERT_TRUE(syncAnswered("1767225600"));
  // Two frames of 0.1 make 0.2, under a quarter second, so the clock stands still. The third makes
  // 0.3, and the whole 0.3 is added, not 0.25. Counting then starts from zero: the last two frames
  // make 0.2 again and move nothing.
  p.frameTicker->tick(0.1);
  p.frameTicker->tick(0.1);
  EXPECT_EQ(secondsSinceSync(kNewYear2026), 0);
  p.frameTicker->tick(0.1);
  EXPECT_NEAR(secondsSinceSync(kNewYear2026), 0.3, 1e-6);
  p.frameTicker->tick(0.1, 2);
  EXPECT_NEAR(secondsSinceSync(kNewYear2026), 0.3, 1e-6);
}

TEST_F(ServerDateSessionTest, TenActiveSecondsMoveTheClockTenSeconds) {
  ASSERT_TRUE(syncAnswered("1767225600"));
  // 600 frames of a sixtieth make ten seconds. About fifteen fill a step, and rounding can make it
  // sixteen, so part of a step may still be waiting at the end. The bounds therefore allow a lag
  // of less than one step, but no overshoot beyond rounding.
  p.frameTicker->tick(1.0 / 60, 600);
  const double moved = secondsSinceSync(kNewYear2026);
  EXPECT_LE(moved, 10.0 + 1e-6);
  EXPECT_GT(moved, 10.0 - ServerDateSession::kStepSeconds);
}

TEST_F(ServerDateSessionTest, FramesWhileInactiveAreDroppedNotSavedUp) {
  ASSERT_TRUE(syncAnswered("1767225600"));
  // Only the app's state changes here; the session's own background method is not called, so it
  // keeps its time. The ten frames would add five seconds but leave no trace, and the first frame
  // after the return adds just its own 0.5.
  p.lifecycle->enterBackground();
  p.frameTicker->tick(0.5, 10);
  EXPECT_EQ(secondsSinceSync(kNewYear2026), 0);
  p.lifecycle->enterForeground();
  p.frameTicker->tick(0.5);
  EXPECT_NEAR(secondsSinceSync(kNewYear2026), 0.5, 1e-6);
}

TEST_F(ServerDateSessionTest, TheBackgroundForgetsTheTimeAndTheForegroundAsksAgain) {
  ASSERT_TRUE(syncAnswered("1767225600"));
  p.frameTicker->tick(1);

  // This is the session's own handler: it drops the date and stops the ticker, so the 60 seconds
  // ticked below count for nothing.
  session->applicationDidEnterBackground();
  EXPECT_FALSE(session->getServerDate());
  EXPECT_EQ(p.frameTicker->runningCount(), 0u);
  p.frameTicker->tick(60);

  serve("1767229200");  // an hour later
  session->applicationWillEnterForeground();
  // Until the queue has run there is no date at all; the old one is not offered in the meantime.
  EXPECT_FALSE(session->getServerDate());
  p.dispatcher->runUntilIdle();
  EXPECT_EQ(p.http->requestCount(timeUrl()), 2);
  ASSERT_TRUE(session->getServerDate());
  EXPECT_EQ(session->getServerDate()->secondsSince1970, 1767229200.0);
  EXPECT_EQ(p.frameTicker->runningCount(), 1u);
  // Counting starts from the new time: one second on gives 1767229201, with nothing left over from
  // the earlier ticks.
  p.frameTicker->tick(1);
  EXPECT_NEAR(secondsSinceSync(1767229200), 1, 1e-6);
}

TEST_F(ServerDateSessionTest, AFailedResyncLeavesNoTimeUntilTheNextForeground) {
  ASSERT_TRUE(syncAnswered("1767225600"));
  session->applicationDidEnterBackground();

  // A good date in the body does not help when the status is 503. Nothing tries again by itself
  // either; it takes the next trip to the background and back to send another request.
  serve("1767229200", 503);
  session->applicationWillEnterForeground();
  p.dispatcher->runUntilIdle();
  EXPECT_FALSE(session->getServerDate());
  EXPECT_FALSE(session->isTicking());

  session->applicationDidEnterBackground();
  serve("1767229200");
  session->applicationWillEnterForeground();
  p.dispatcher->runUntilIdle();
  EXPECT_TRUE(session->isSynced());
}

TEST_F(ServerDateSessionTest, AnAnswerArrivingInTheBackgroundIsNotUsed) {
  serve("1767225600");
  session->syncWithServer(nullptr);
  // The reply has not been used yet when the session goes to the background. Draining the queue
  // afterwards must neither set a date nor start a ticker.
  session->applicationDidEnterBackground();
  p.dispatcher->runUntilIdle();
  EXPECT_FALSE(session->getServerDate());
  EXPECT_EQ(p.frameTicker->runningCount(), 0u);
}

// The launch read is slow; meanwhile the player minimises and restores the
// window, and the second read comes back first. The first answer is from
// before the trip away and must not set the clock back.
TEST_F(ServerDateSessionTest, AnOlderAnswerArrivingLastIsDropped) {
  std::vector<double> answers = {kNewYear2026, kNewYear2026 + 600};
  int asked = 0;
  // The function given to the constructor supplies the time instead of an HTTP request. It refers
  // to this test's locals, which have gone when the fixture is destroyed; the destructor only
  // stops the session and asks for no time.
  session = std::make_shared<ServerDateSession>([&]() -> std::optional<Date> {
    // Taken before the nested drain, because the second read runs inside this one: this call keeps
    // 0 and the inner one gets 1.
    const int mine = asked++;
    // Read 0 queues the trip away and then runs it from here. The session forgets its time and
    // asks again, and read 1 answers with 600 seconds more. Only then does read 0 return its older
    // value, which must not replace the newer one.
    if (mine == 0) {
      p.dispatcher->postMain([&] {
        session->applicationDidEnterBackground();
        session->applicationWillEnterForeground();
      });
      // The second sync is asked and answered before this read returns.
      p.dispatcher->runUntilIdle();
    }
    return Date{answers[static_cast<std::size_t>(mine)]};
  });
  int completions = 0;
  session->syncWithServer([&] { ++completions; });
  p.dispatcher->runUntilIdle();

  EXPECT_EQ(asked, 2);
  ASSERT_TRUE(session->getServerDate());
  EXPECT_EQ(session->getServerDate()->secondsSince1970, kNewYear2026 + 600);
  EXPECT_EQ(completions, 0) << "the first sync's caller is not told of a later sync";
  EXPECT_EQ(p.frameTicker->runningCount(), 1u);
}

// Here each reply is used before the next sync starts. The second sync has to take over from the
// first one's ticker, not add another that would feed the same clock.
TEST_F(ServerDateSessionTest, TwoSyncsInARowLeaveOneTickerAndTheLaterTime) {
  std::vector<double> answers = {kNewYear2026, kNewYear2026 + 5};
  int asked = 0;
  session = std::make_shared<ServerDateSession>(
      [&]() -> std::optional<Date> { return Date{answers[static_cast<std::size_t>(asked++)]}; });
  session->syncWithServer(nullptr);
  p.dispatcher->runUntilIdle();
  session->syncWithServer(nullptr);
  p.dispatcher->runUntilIdle();
  EXPECT_EQ(session->getServerDate()->secondsSince1970, kNewYear2026 + 5);
  EXPECT_EQ(p.frameTicker->runningCount(), 1u);
}

// ---- TQDisplayLink ----

class RecordingTarget : public DisplayLinkTarget {
 public:
  void refresh(double seconds) override { frames.push_back(seconds); }
  std::vector<double> frames;
};

TEST(TQDisplayLinkTest, StartingAgainOnlyRestartsTheTimingAndStoppingTwiceIsHarmless) {
  kelvray::testing::ScopedPlatform p;
  auto target = std::make_shared<RecordingTarget>();
  TQDisplayLink link(target);
  // Stopping a link that was never started must change nothing.
  link.stopDisplayLink();
  EXPECT_FALSE(link.isRunning());

  link.startDisplayLink();
  p.frameTicker->tick(0.25);
  // Starting a running link takes the present as its new starting point and adds no second ticker,
  // so the next frame reports 0.125 and not 2.125.
  p.clock->advance(2);  // time passes without frames
  link.startDisplayLink();
  EXPECT_EQ(p.frameTicker->runningCount(), 1u);
  p.frameTicker->tick(0.125);
  EXPECT_THAT(target->frames, ElementsAre(0.25, 0.125));

  link.stopDisplayLink();
  link.stopDisplayLink();
  EXPECT_EQ(p.frameTicker->runningCount(), 0u);
  p.frameTicker->tick(1);
  EXPECT_EQ(target->frames.size(), 2u);
}

TEST(TQDisplayLinkTest, AFrameWhileInactiveIsLostNotAddedToTheNext) {
  kelvray::testing::ScopedPlatform p;
  auto target = std::make_shared<RecordingTarget>();
  TQDisplayLink link(target);
  link.startDisplayLink();
  p.lifecycle->enterBackground();
  // This frame never reaches the target and is not carried over: the list ends up as 0.25 alone,
  // not 0.5 and 0.25, nor their sum 0.75.
  p.frameTicker->tick(0.5);
  p.lifecycle->enterForeground();
  p.frameTicker->tick(0.25);
  EXPECT_THAT(target->frames, ElementsAre(0.25));
}

}  // namespace
}  // namespace kelvray
