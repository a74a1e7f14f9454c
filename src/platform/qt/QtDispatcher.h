#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/Dispatcher.h"
#include "platform/TimerTable.h"

class QObject;
class QThreadPool;
class QTimer;

namespace kelvray::platform::qt {

// The main queue on Qt's event loop: main tasks are queued calls on the
// thread that runs QApplication, delayed tasks share one precise timer armed
// for the earliest due, and background work goes to a thread pool of its own.
// Same order as the plain loop: main tasks in post order, delayed tasks by
// due time with ties in post order.
//
// Make it on the main thread once the application object exists. A task that
// throws is logged on the console and the queue goes on: an exception must
// never unwind through Qt's event loop.
//
// Destruction waits for the background tasks already running and drops those
// still waiting, along with main tasks and timers that have not run.
class QtDispatcher final : public Dispatcher {
 public:
  explicit QtDispatcher(int backgroundThreads = 0);  // 0: one per core, at least two
  ~QtDispatcher() override;
  QtDispatcher(const QtDispatcher&) = delete;
  QtDispatcher& operator=(const QtDispatcher&) = delete;

  void postMain(Task task) override;
  TimerId postMainAfter(double seconds, Task task) override;
  bool cancel(TimerId id) override;
  // Dropped when the dispatcher is already being destroyed.
  void runInBackground(Task task) override;

 private:
  using SteadyTime = std::chrono::steady_clock::time_point;
  // Firing order: due time, then id, which grows with each post.

  bool onMainThread() const;
  // Main thread only.
  void armTimer();
  void runDueTimers();

  std::unique_ptr<QObject> host_;  // lives on the main thread; queued calls go to it
  QTimer* timer_ = nullptr;        // owned by host_
  std::unique_ptr<QThreadPool> pool_;
  std::atomic<bool> stopping_{false};

  std::mutex mutex_;
  TimerTable<SteadyTime> timers_;
};

}  // namespace kelvray::platform::qt
