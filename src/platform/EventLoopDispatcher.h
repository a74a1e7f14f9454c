#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Dispatcher.h"
#include "platform/TimerTable.h"

namespace kelvray::platform {

// A plain main loop for running without the screens: the thread that calls
// run() is the main queue; timers use the steady clock; background tasks go
// to a small pool of worker threads.
//
// A task that throws is logged on the console and the loop (or worker) goes
// on with the next task.
//
// Destruction joins the workers after letting the tasks they are running
// finish; background tasks still waiting for a worker are dropped, as are
// main tasks and timers that have not run. Background work only hands its
// result to the main queue, and that queue never runs again once the
// dispatcher goes, so waiting for queued work would gain nothing and could
// hang the exit on work that waits for the main queue.
class EventLoopDispatcher final : public Dispatcher {
 public:
  explicit EventLoopDispatcher(unsigned workers = 0);  // 0: one per core, at least two
  ~EventLoopDispatcher() override;
  EventLoopDispatcher(const EventLoopDispatcher&) = delete;
  EventLoopDispatcher& operator=(const EventLoopDispatcher&) = delete;

  void postMain(Task task) override;
  TimerId postMainAfter(double seconds, Task task) override;
  bool cancel(TimerId id) override;
  // Dropped when the dispatcher is already being destroyed.
  void runInBackground(Task task) override;

  // Runs main-queue tasks and due timers until quit() is called.
  void run();
  // Makes run() return after the task it is running; safe from any thread.
  // Called while run() is not running, it makes the next run() return at
  // once.
  void quit();
  // Runs what is ready now without waiting: the main tasks already queued,
  // then the timers already due. Tasks these post wait for the next call, so
  // a task that keeps posting itself cannot trap the caller. Returns how many
  // tasks ran.
  int runPending();

 private:
  using SteadyTime = std::chrono::steady_clock::time_point;

  int runTurn(bool stopOnQuit);
  void workerLoop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> main_;
  TimerTable<SteadyTime> timers_;
  bool quit_ = false;

  std::mutex poolMutex_;
  std::condition_variable poolWake_;
  std::deque<Task> background_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace kelvray::platform
