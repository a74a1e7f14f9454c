#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "platform/Dispatcher.h"
#include "platform/TimerTable.h"

namespace kelvray::platform::testing {

// A dispatcher the test drives by hand against a virtual clock, so a whole
// live match or a long store time-out runs in milliseconds and every run sees
// the same order. Background tasks are queued and run on the thread that
// calls runUntilIdle() or advance(). Posting is safe from any thread; driving
// is for one thread. Exceptions from tasks reach the caller, where the test
// framework reports them.
class ManualDispatcher final : public Dispatcher {
 public:
  ManualDispatcher() = default;
  ~ManualDispatcher() override;
  ManualDispatcher(const ManualDispatcher&) = delete;
  ManualDispatcher& operator=(const ManualDispatcher&) = delete;

  void postMain(Task task) override;
  // Due at now() + seconds on the virtual clock.
  TimerId postMainAfter(double seconds, Task task) override;
  bool cancel(TimerId id) override;
  void runInBackground(Task task) override;

  // Runs main tasks, background tasks and timers due by now() until nothing
  // is ready, including whatever those post. Main tasks go first, then
  // background tasks, then due timers; after each task the choice starts
  // again. Returns how many tasks ran.
  int runUntilIdle();
  // Moves now() forward by `seconds`, stopping at each timer that falls due
  // on the way (in due order, ties in post order) and running everything
  // ready there before moving on. Timers posted on the way that fall due
  // within the window run too. Returns how many tasks ran.
  int advance(double seconds);

  // Virtual seconds since the dispatcher was made.
  double now() const;
  std::size_t pendingTimers() const;

 private:

  bool runOne();

  mutable std::mutex mutex_;
  double now_ = 0;
  std::deque<Task> main_;
  std::deque<Task> background_;
  TimerTable<double> timers_;
};

}  // namespace kelvray::platform::testing
