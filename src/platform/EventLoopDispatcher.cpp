/*
 * Work is kept in two halves with separate locks: mutex_ guards the main tasks, timers and quit_,
 * poolMutex_ the background tasks and stopping_. Posting adds to a queue under its lock and then
 * wakes a sleeper. run() alternates a turn of ready work with a sleep until something is posted or
 * due. Tasks run and are destroyed with neither lock held, so they may post, cancel or quit
 * themselves.
 */
#include "platform/EventLoopDispatcher.h"

#include <algorithm>
#include <exception>

#include "platform/Console.h"
#include "platform/DispatcherSupport.h"

namespace kelvray::platform {

EventLoopDispatcher::EventLoopDispatcher(unsigned workers) {
  // hardware_concurrency() may return 0 when the count is unknown; that and a single core both
  // give two workers.
  if (workers == 0) workers = std::max(2u, std::thread::hardware_concurrency());
  workers_.reserve(workers);
  // A worker starts at once, so workers_ is declared last: the mutex, condition and queue it uses
  // are already built.
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

EventLoopDispatcher::~EventLoopDispatcher() {
  closeMainQueueHandle();
  // Tasks are destroyed outside the locks: what they capture may post again
  // while it goes.
  std::deque<Task> waiting;
  {
    std::lock_guard lock(poolMutex_);
    stopping_ = true;
    waiting.swap(background_);
  }
  poolWake_.notify_all();
  // Joined without poolMutex_, which a worker needs to see stopping_ and a running task needs to
  // call runInBackground.
  for (std::thread& worker : workers_) worker.join();
  waiting.clear();

  std::deque<Task> main;
  TimerTable<SteadyTime>::Timers timers;
  {
    std::lock_guard lock(mutex_);
    main.swap(main_);
    timers = timers_.takeAll();
  }
}

void EventLoopDispatcher::postMain(Task task) {
  {
    std::lock_guard lock(mutex_);
    main_.push_back(std::move(task));
  }
  wake_.notify_one();
}

Dispatcher::TimerId EventLoopDispatcher::postMainAfter(double seconds, Task task) {
  const SteadyTime due = std::chrono::steady_clock::now() + steadyDelay(seconds);
  TimerId id;
  {
    std::lock_guard lock(mutex_);
    id = timers_.add(due, std::move(task));
  }
  // The new timer may be due before the one run() is sleeping towards.
  wake_.notify_one();
  return id;
}

bool EventLoopDispatcher::cancel(TimerId id) {
  std::optional<Task> dropped;
  {
    std::lock_guard lock(mutex_);
    // Moved out to a variable that outlives the lock, so the task's captures are destroyed after
    // mutex_ is released.
    dropped = timers_.take(id);
  }
  return dropped.has_value();
}

void EventLoopDispatcher::runInBackground(Task task) {
  {
    std::lock_guard lock(poolMutex_);
    if (stopping_) return;
    background_.push_back(std::move(task));
  }
  poolWake_.notify_one();
}

void EventLoopDispatcher::run() {
  for (;;) {
    runTurn(true);
    std::unique_lock lock(mutex_);
    if (quit_) {
      // Cleared on the way out, so one quit() ends one run().
      quit_ = false;
      return;
    }
    if (!main_.empty()) continue;
    if (timers_.empty()) {
      wake_.wait(lock, [this] { return quit_ || !main_.empty() || !timers_.empty(); });
    } else {
      const SteadyTime due = timers_.earliest();
      // Cancelling the awaited timer does not end this sleep: at the old due time an empty turn
      // runs and the next wait is worked out afresh.
      wake_.wait_until(lock, due, [this, due] {
        return quit_ || !main_.empty() || (!timers_.empty() && timers_.earliest() < due);
      });
    }
  }
}

void EventLoopDispatcher::quit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
}

int EventLoopDispatcher::runPending() { return runTurn(false); }

int EventLoopDispatcher::runTurn(bool stopOnQuit) {
  std::unique_lock lock(mutex_);
  // Read once for the turn, so a timer that adds itself again with a delay waits for a later turn.
  const SteadyTime now = std::chrono::steady_clock::now();
  int ran = 0;
  // Only the tasks queued when the turn starts, so that a task posting
  // itself again cannot starve the timers.
  for (std::size_t queued = main_.size(); queued > 0 && !main_.empty(); --queued) {
    if (stopOnQuit && quit_) return ran;
    {
      // The block ends the task's life before mutex_ is taken again; a destructor that posts would
      // otherwise deadlock.
      Task task = std::move(main_.front());
      main_.pop_front();
      lock.unlock();
      runLogged(task, "main");
    }
    ++ran;
    lock.lock();
  }
  for (;;) {
    if (stopOnQuit && quit_) return ran;
    {
      std::optional<Task> task = timers_.takeDue(now);
      if (!task) break;
      lock.unlock();
      runLogged(*task, "timer");
    }
    ++ran;
    lock.lock();
  }
  return ran;
}

void EventLoopDispatcher::workerLoop() {
  std::unique_lock lock(poolMutex_);
  for (;;) {
    poolWake_.wait(lock, [this] { return stopping_ || !background_.empty(); });
    if (stopping_) return;
    {
      Task task = std::move(background_.front());
      background_.pop_front();
      lock.unlock();
      runLogged(task, "background");
    }
    lock.lock();
  }
}

}  // namespace kelvray::platform
