/*
 * Checks two dispatchers by posting tasks that record what ran, in what order and on which thread,
 * then comparing the record. The manual one runs nothing until the test calls runUntilIdle or
 * advance, which return the number of tasks run, and its clock moves only as far as advance is
 * told. The event loop one uses real threads and real time: background jobs can start at once,
 * while main tasks and timers wait for run or runPending on the calling thread. A test that enters
 * run needs some task to call quit, with a guard timer behind it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Console.h"
#include "platform/EventLoopDispatcher.h"
#include "platform/testing/ManualDispatcher.h"

namespace kelvray::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using testing::ManualDispatcher;

// ---- ManualDispatcher ----

TEST(ManualDispatcherTest, MainQueueIsFifoAndNestedPostsRunAfterTheCurrentTask) {
  ManualDispatcher dispatcher;
  std::vector<std::string> order;
  dispatcher.postMain([&] {
    order.push_back("a");
    dispatcher.postMain([&] {
      order.push_back("c");
      dispatcher.postMain([&] { order.push_back("e"); });
    });
  });
  dispatcher.postMain([&] {
    order.push_back("b");
    dispatcher.postMain([&] { order.push_back("d"); });
  });

  // A nested post joins the back of the queue: a puts c behind b, b puts d behind c, and c puts e
  // behind d. The count of 5 includes the nested tasks, so one call drains what the tasks
  // themselves add.
  EXPECT_EQ(dispatcher.runUntilIdle(), 5);
  EXPECT_THAT(order, ElementsAre("a", "b", "c", "d", "e"));
  EXPECT_EQ(dispatcher.runUntilIdle(), 0);
}

TEST(ManualDispatcherTest, TimersFireInDueOrderWithTiesInPostOrder) {
  ManualDispatcher dispatcher;
  std::vector<std::pair<std::string, double>> fired;
  auto record = [&](std::string name) {
    // The name is copied because the parameter is gone by the time the timer fires. The clock is
    // read inside the task, so the record shows the time each timer saw, not the time it was
    // posted.
    return [&, name] { fired.emplace_back(name, dispatcher.now()); };
  };
  dispatcher.postMainAfter(3, record("three"));
  dispatcher.postMainAfter(1, record("one-first"));
  dispatcher.postMainAfter(2, record("two"));
  dispatcher.postMainAfter(1, record("one-second"));
  dispatcher.postMainAfter(0, record("now"));

  // Only what is already due runs without moving the clock.
  EXPECT_EQ(dispatcher.runUntilIdle(), 1);
  // Moving from 0 to 2.5 passes the timers due at 1, 1 and 2. Each sees its own due time, so "two"
  // records 2 and not 2.5. The next half second lands exactly on 3, which counts as due.
  EXPECT_EQ(dispatcher.advance(2.5), 3);
  EXPECT_DOUBLE_EQ(dispatcher.now(), 2.5);
  EXPECT_EQ(dispatcher.pendingTimers(), 1u);
  EXPECT_EQ(dispatcher.advance(0.5), 1);

  using Fired = std::pair<std::string, double>;
  EXPECT_THAT(fired, ElementsAre(Fired{"now", 0}, Fired{"one-first", 1}, Fired{"one-second", 1},
                                 Fired{"two", 2}, Fired{"three", 3}));
  EXPECT_EQ(dispatcher.pendingTimers(), 0u);
}

TEST(ManualDispatcherTest, CancelIsTrueOnlyForATimerStillWaiting) {
  ManualDispatcher dispatcher;
  int ran = 0;
  const auto fires = dispatcher.postMainAfter(1, [&] { ++ran; });
  // Adding 100 tells the outcomes apart: 1 means only the right timer ran, 101 means both did.
  const auto cancelled = dispatcher.postMainAfter(1, [&] { ran += 100; });

  EXPECT_TRUE(dispatcher.cancel(cancelled));
  EXPECT_FALSE(dispatcher.cancel(cancelled));  // twice
  dispatcher.advance(1);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(dispatcher.cancel(fires));  // already ran
  EXPECT_FALSE(dispatcher.cancel(0));
  EXPECT_FALSE(dispatcher.cancel(987654));

  // Ids are never 0 and never handed out again, even after a cancel.
  const auto later = dispatcher.postMainAfter(1, [] {});
  std::set<Dispatcher::TimerId> ids{fires, cancelled, later};
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids.count(0), 0u);
}

TEST(ManualDispatcherTest, AdvanceRunsAChainOfTimersEachSchedulingTheNext) {
  // A 90-minute match ticking once a second.
  ManualDispatcher dispatcher;
  int ticks = 0;
  int lateTicks = 0;
  // The function posts itself by name, so it has to outlive the whole chain.
  std::function<void()> tick = [&] {
    ++ticks;
    // The nth tick must see the clock at exactly n. Whole seconds are exact in a double, so plain
    // inequality is enough. A clock that jumped straight to the end of the advance would make the
    // ticks late.
    if (dispatcher.now() != ticks) ++lateTicks;
    if (ticks < 5400) dispatcher.postMainAfter(1, tick);
  };
  dispatcher.postMainAfter(1, tick);

  // Ticks fall due at 1 to 5399. The last of them posts number 5400, still half a second away.
  EXPECT_EQ(dispatcher.advance(5399.5), 5399);
  EXPECT_EQ(dispatcher.pendingTimers(), 1u);
  EXPECT_EQ(dispatcher.advance(0.5), 1);
  EXPECT_EQ(ticks, 5400);
  EXPECT_EQ(lateTicks, 0);
  EXPECT_DOUBLE_EQ(dispatcher.now(), 5400);
  EXPECT_EQ(dispatcher.pendingTimers(), 0u);
}

TEST(ManualDispatcherTest, BackgroundWaitsForTheDriverAndHandsResultsToMain) {
  ManualDispatcher dispatcher;
  std::vector<int> results;
  for (int i = 1; i <= 3; ++i) {
    dispatcher.runInBackground([&, i] {
      const int square = i * i;
      dispatcher.postMain([&, square] { results.push_back(square); });
    });
  }
  EXPECT_TRUE(results.empty());

  // Three background jobs and the three main tasks they post make 6.
  EXPECT_EQ(dispatcher.runUntilIdle(), 6);
  EXPECT_THAT(results, ElementsAre(1, 4, 9));
}

TEST(ManualDispatcherTest, PostsFromOtherThreadsAreAllKept) {
  ManualDispatcher dispatcher;
  constexpr int kThreads = 4;
  constexpr int kPosts = 500;
  std::atomic<int> ran{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kPosts; ++i) {
        dispatcher.postMain([&] { ++ran; });
        dispatcher.postMainAfter(0, [&] { ++ran; });
      }
    });
  }
  // All posting must be over before the drain, or the exact count of 2 * 4 * 500 = 4000 could not
  // be expected.
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(dispatcher.runUntilIdle(), 2 * kThreads * kPosts);
  EXPECT_EQ(ran, 2 * kThreads * kPosts);
}

// ---- EventLoopDispatcher ----

// Runs the loop with a safety net, so a broken quit fails the test instead of
// hanging it.
void runGuarded(EventLoopDispatcher& dispatcher) {
  const auto guard = dispatcher.postMainAfter(60, [&] {
    ADD_FAILURE() << "the loop did not quit";
    dispatcher.quit();
  });
  dispatcher.run();
  // Left waiting, the guard could fail and quit a later run of the same dispatcher.
  dispatcher.cancel(guard);
}

TEST(EventLoopDispatcherTest, QuitFromABackgroundThreadEndsRun) {
  EventLoopDispatcher dispatcher(2);
  // The worker may call quit before run has begun, and run must still end.
  dispatcher.runInBackground([&] { dispatcher.quit(); });
  runGuarded(dispatcher);

  // The loop can run again afterwards.
  dispatcher.postMain([&] { dispatcher.quit(); });
  runGuarded(dispatcher);
}

TEST(EventLoopDispatcherTest, MainQueueIsFifoOnTheRunThread) {
  EventLoopDispatcher dispatcher(2);
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  dispatcher.postMain([&] {
    order.push_back("a");
    threads.push_back(std::this_thread::get_id());
    dispatcher.postMain([&] {
      order.push_back("c");
      dispatcher.quit();
    });
  });
  dispatcher.postMain([&] {
    order.push_back("b");
    threads.push_back(std::this_thread::get_id());
  });
  runGuarded(dispatcher);

  EXPECT_THAT(order, ElementsAre("a", "b", "c"));
  EXPECT_THAT(threads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
}

TEST(EventLoopDispatcherTest, DelayedTasksFireInDueOrderAndCanBeCancelled) {
  EventLoopDispatcher dispatcher(2);
  std::vector<std::string> order;
  // Taken before the timer is posted, so the measured delay cannot come out shorter than the real
  // one. Only a lower bound is checked, as a busy machine may fire late.
  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration lastDelay{};
  const auto late = dispatcher.postMainAfter(0.03, [&] {
    order.push_back("late");
    lastDelay = std::chrono::steady_clock::now() - start;
    dispatcher.quit();
  });
  dispatcher.postMainAfter(0.01, [&] { order.push_back("early"); });
  const auto dropped = dispatcher.postMainAfter(0.02, [&] { order.push_back("cancelled"); });
  EXPECT_TRUE(dispatcher.cancel(dropped));
  runGuarded(dispatcher);

  EXPECT_THAT(order, ElementsAre("early", "late"));
  EXPECT_GE(lastDelay, std::chrono::milliseconds(30));
  EXPECT_FALSE(dispatcher.cancel(late));
  EXPECT_FALSE(dispatcher.cancel(dropped));
}

TEST(EventLoopDispatcherTest, BackgroundWorkHandsResultsBackToTheRunThread) {
  EventLoopDispatcher dispatcher(3);
  constexpr int kJobs = 16;
  std::vector<int> results;
  std::atomic<int> jobsOnMainThread{0};
  std::atomic<int> resultsOffMainThread{0};
  const auto mainThread = std::this_thread::get_id();
  for (int i = 0; i < kJobs; ++i) {
    dispatcher.runInBackground([&, i] {
      if (std::this_thread::get_id() == mainThread) ++jobsOnMainThread;
      const int square = i * i;
      dispatcher.postMain([&, square] {
        if (std::this_thread::get_id() != mainThread) ++resultsOffMainThread;
        // Only tasks on the run thread touch this vector, so it needs no lock. The counters
        // written from workers are atomic.
        results.push_back(square);
        if (results.size() == kJobs) dispatcher.quit();
      });
    });
  }
  runGuarded(dispatcher);

  // Three workers may finish in any order, so the squares are sorted before comparing.
  std::sort(results.begin(), results.end());
  std::vector<int> expected;
  for (int i = 0; i < kJobs; ++i) expected.push_back(i * i);
  EXPECT_EQ(results, expected);
  EXPECT_EQ(jobsOnMainThread, 0);
  EXPECT_EQ(resultsOffMainThread, 0);
}

TEST(EventLoopDispatcherTest, RunPendingRunsOnlyWhatIsReadyNow) {
  EventLoopDispatcher dispatcher(2);
  std::vector<std::string> order;
  dispatcher.postMain([&] {
    order.push_back("a");
    dispatcher.postMain([&] { order.push_back("nested"); });
  });
  dispatcher.postMain([&] { order.push_back("b"); });
  dispatcher.postMainAfter(0, [&] { order.push_back("due"); });
  const auto later = dispatcher.postMainAfter(60, [&] { order.push_back("later"); });

  // The nested task was posted during this call, so it waits for the next one, unlike with
  // runUntilIdle.
  EXPECT_EQ(dispatcher.runPending(), 3);
  EXPECT_THAT(order, ElementsAre("a", "b", "due"));
  EXPECT_EQ(dispatcher.runPending(), 1);
  EXPECT_EQ(dispatcher.runPending(), 0);
  EXPECT_TRUE(dispatcher.cancel(later));
}

TEST(EventLoopDispatcherTest, AThrowingTaskIsLoggedAndTheLoopGoesOn) {
  std::mutex linesMutex;
  std::vector<std::string> lines;
  auto previous = Console::setSink([&](std::string_view line) {
    std::lock_guard lock(linesMutex);
    lines.emplace_back(line);
  });
  {
    // One worker, so the task after the throwing one needs the same worker.
    EventLoopDispatcher dispatcher(1);
    dispatcher.postMain([] { throw std::runtime_error("main broke"); });
    dispatcher.runInBackground([] { throw std::runtime_error("worker broke"); });
    // Quit goes through the main queue, behind the throwing main task, so both failures have
    // happened before the loop ends.
    dispatcher.runInBackground([&] { dispatcher.postMain([&] { dispatcher.quit(); }); });
    runGuarded(dispatcher);
  }
  // The dispatcher is gone by now, so no worker can still be writing to the lines, which are read
  // below without the lock.
  Console::setSink(std::move(previous));

  EXPECT_THAT(lines, UnorderedElementsAre(HasSubstr("main broke"), HasSubstr("worker broke")));
}

TEST(EventLoopDispatcherTest, DestructorWaitsForRunningWorkAndDropsTheRest) {
  std::atomic<int> finished{0};
  std::atomic<int> mainRan{0};
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::latch started(2);
  {
    EventLoopDispatcher dispatcher(2);
    for (int i = 0; i < 2; ++i) {
      dispatcher.runInBackground([&, released] {
        started.count_down();
        released.wait();
        // Keeps both jobs unfinished when the destructor starts, so a count of 2 shows that it
        // waited.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++finished;
      });
    }
    for (int i = 0; i < 50; ++i) dispatcher.runInBackground([] {});
    dispatcher.postMain([&] { ++mainRan; });
    dispatcher.postMainAfter(0, [&] { ++mainRan; });
    // Once both workers are inside a job, neither can take any of the 50 queued ones until the
    // release.
    started.wait();
    release.set_value();
  }
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(mainRan, 0);
}

}  // namespace
}  // namespace kelvray::platform
