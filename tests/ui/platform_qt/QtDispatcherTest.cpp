// The main queue on Qt's own event loop. Behaviour only: order, threads and
// what is dropped. The waits are safety nets that fail a test rather than let
// it hang; nothing here measures time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/qt/QtDispatcher.h"
#include "support/ConsoleLog.h"

namespace kelvray::platform::qt {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

constexpr int kSafetyNetMs = 10000;

bool onMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

TEST(QtDispatcherTest, MainTasksRunOnTheMainThreadInPostOrderFromEveryThread) {
  QtDispatcher dispatcher(3);
  std::vector<std::string> order;
  std::map<int, std::vector<int>> perThread;
  int offMain = 0;
  dispatcher.postMain([&] {
    order.push_back("a");
    dispatcher.postMain([&] { order.push_back("nested"); });
  });
  dispatcher.postMain([&] { order.push_back("b"); });

  constexpr int kThreads = 3;
  constexpr int kPosts = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        dispatcher.postMain([&, t, i] {
          if (!onMainThread()) ++offMain;
          perThread[t].push_back(i);
        });
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return order.size() == 3 && std::all_of(perThread.begin(), perThread.end(), [](const auto& entry) {
                 return entry.second.size() == kPosts;
               }) && perThread.size() == kThreads;
      },
      kSafetyNetMs));
  EXPECT_THAT(order, ElementsAre("a", "b", "nested"));
  EXPECT_EQ(offMain, 0);
  for (const auto& [thread, seen] : perThread) EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << thread;
}

TEST(QtDispatcherTest, DelayedTasksRunInDueOrderAndCancelHoldsOnlyUntilTheyRun) {
  QtDispatcher dispatcher(2);
  std::vector<std::string> order;
  auto record = [&](std::string name) { return [&, name] { order.push_back(name); }; };
  const auto late = dispatcher.postMainAfter(0.2, record("late"));
  const auto early = dispatcher.postMainAfter(0.01, record("early"));
  const auto tie = dispatcher.postMainAfter(0.01, record("early-tie"));
  const auto dropped = dispatcher.postMainAfter(0.02, record("cancelled"));
  const auto now = dispatcher.postMainAfter(-1, record("now"));

  EXPECT_TRUE(dispatcher.cancel(dropped));
  EXPECT_FALSE(dispatcher.cancel(dropped));
  EXPECT_FALSE(dispatcher.cancel(0));
  const std::set<Dispatcher::TimerId> ids{late, early, tie, dropped, now};
  EXPECT_EQ(ids.size(), 5u);
  EXPECT_FALSE(ids.contains(0));

  ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 4; }, kSafetyNetMs));
  EXPECT_THAT(order, ElementsAre("now", "early", "early-tie", "late"));
  EXPECT_FALSE(dispatcher.cancel(late));  // already ran
}

TEST(QtDispatcherTest, AnEarlierTimerFromAnotherThreadWakesTheMainThreadForIt) {
  // The alarm belongs to the main thread and is set for a far timer; a
  // worker's nearer one must move it, or it would wait for the far one.
  QtDispatcher dispatcher(2);
  bool farRan = false;
  bool nearRan = false;
  const auto far = dispatcher.postMainAfter(60, [&] { farRan = true; });
  dispatcher.runInBackground([&] { dispatcher.postMainAfter(0.01, [&] { nearRan = true; }); });

  EXPECT_TRUE(QTest::qWaitFor([&] { return nearRan; }, kSafetyNetMs));
  EXPECT_FALSE(farRan);
  EXPECT_TRUE(dispatcher.cancel(far));
}

TEST(QtDispatcherTest, BackgroundWorkRunsOffTheMainThreadAndHandsItsResultBack) {
  QtDispatcher dispatcher(3);
  constexpr int kJobs = 16;
  std::vector<int> results;
  std::atomic<int> jobsOnMain{0};
  int resultsOffMain = 0;
  for (int i = 0; i < kJobs; ++i) {
    dispatcher.runInBackground([&, i] {
      if (onMainThread()) ++jobsOnMain;
      const int square = i * i;
      dispatcher.postMain([&, square] {
        if (!onMainThread()) ++resultsOffMain;
        results.push_back(square);
      });
    });
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == kJobs; }, kSafetyNetMs));

  std::sort(results.begin(), results.end());
  std::vector<int> expected;
  for (int i = 0; i < kJobs; ++i) expected.push_back(i * i);
  EXPECT_EQ(results, expected);
  EXPECT_EQ(jobsOnMain, 0);
  EXPECT_EQ(resultsOffMain, 0);
}

TEST(QtDispatcherTest, AThrowingTaskIsLoggedAndTheQueuesGoOn) {
  kelvray::testing::ConsoleLog log;
  QtDispatcher dispatcher(1);
  std::atomic<int> after{0};
  dispatcher.postMain([] { throw std::runtime_error("main broke"); });
  dispatcher.postMainAfter(0, [] { throw std::runtime_error("timer broke"); });
  dispatcher.runInBackground([] { throw std::runtime_error("worker broke"); });
  dispatcher.postMain([&] { ++after; });
  dispatcher.postMainAfter(0, [&] { ++after; });
  // One worker: this job needs the thread the throwing job ran on.
  dispatcher.runInBackground([&] { ++after; });

  ASSERT_TRUE(QTest::qWaitFor([&] { return after == 3; }, kSafetyNetMs));
  EXPECT_THAT(log.lines, IsSupersetOf({HasSubstr("main broke"), HasSubstr("timer broke"), HasSubstr("worker broke")}));
}

TEST(QtDispatcherTest, DestructionFinishesRunningWorkAndDropsTheRest) {
  std::atomic<int> finished{0};
  int mainRan = 0;
  std::latch started(1);
  // Every waiting job holds a share of this; the shares go only when the
  // destructor drops the jobs (the one worker is busy, so none can run).
  auto waitingShare = std::make_shared<int>(0);
  std::weak_ptr<int> waiting = waitingShare;
  {
    QtDispatcher dispatcher(1);
    dispatcher.runInBackground([&] {
      started.count_down();
      // Still busy until the destructor has dropped the waiting jobs.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSafetyNetMs);
      while (!waiting.expired() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++finished;
    });
    for (int i = 0; i < 20; ++i) dispatcher.runInBackground([&, share = waitingShare] { finished += 100; });
    waitingShare.reset();
    dispatcher.postMain([&] { ++mainRan; });
    dispatcher.postMainAfter(0, [&] { ++mainRan; });
    started.wait();
  }
  EXPECT_TRUE(waiting.expired());
  EXPECT_EQ(finished, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(mainRan, 0);
}

// The frame ticker the game uses is the dispatcher's chain of delayed tasks;
// on the Qt loop it must keep coming and stop at once when asked.
TEST(QtDispatcherTest, FrameTickerOnTheQtLoopTicksUntilStoppedFromItsOwnFrame) {
  auto dispatcher = std::make_shared<QtDispatcher>(2);
  Platform::setDispatcher(dispatcher);
  {
    DispatcherFrameTicker ticker;
    std::vector<double> elapsed;
    FrameTicker::TickId id = 0;
    id = ticker.start([&](double seconds) {
      elapsed.push_back(seconds);
      if (elapsed.size() == 5) ticker.stop(id);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return elapsed.size() >= 5; }, kSafetyNetMs));
    QTest::qWait(100);  // several frames' worth: none may come after the stop
    EXPECT_EQ(elapsed.size(), 5u);
    EXPECT_TRUE(std::all_of(elapsed.begin(), elapsed.end(), [](double s) { return s > 0; }));
  }
  Platform::setDispatcher(nullptr);
}

}  // namespace
}  // namespace kelvray::platform::qt
