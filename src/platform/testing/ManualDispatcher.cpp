/*
 * Queues tasks under one mutex and runs them one by one on the driving thread. runOne picks the
 * next ready task, runUntilIdle repeats that until none is left, and advance moves the virtual
 * time from timer to timer, draining the queues at each stop.
 */
#include "platform/testing/ManualDispatcher.h"

#include <algorithm>

namespace kelvray::platform::testing {
namespace {

// NaN or negative: no time at all. NaN would also break the timer ordering.
double nonNegative(double seconds) { return seconds > 0 ? seconds : 0; }

}  // namespace

ManualDispatcher::~ManualDispatcher() { closeMainQueueHandle(); }

void ManualDispatcher::postMain(Task task) {
  std::lock_guard lock(mutex_);
  main_.push_back(std::move(task));
}

Dispatcher::TimerId ManualDispatcher::postMainAfter(double seconds, Task task) {
  std::lock_guard lock(mutex_);
  return timers_.add(now_ + nonNegative(seconds), std::move(task));
}

bool ManualDispatcher::cancel(TimerId id) {
  // Destroyed outside the lock: what it captures may post while it goes.
  std::optional<Task> dropped;
  std::lock_guard lock(mutex_);
  dropped = timers_.take(id);
  return dropped.has_value();
}

void ManualDispatcher::runInBackground(Task task) {
  std::lock_guard lock(mutex_);
  background_.push_back(std::move(task));
}

int ManualDispatcher::runUntilIdle() {
  int ran = 0;
  while (runOne()) ++ran;
  return ran;
}

int ManualDispatcher::advance(double seconds) {
  // Work that is ready now runs before time moves, so it still sees the old now().
  int ran = runUntilIdle();
  double target;
  {
    std::lock_guard lock(mutex_);
    target = now_ + nonNegative(seconds);
  }
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (timers_.empty() || timers_.earliest() > target) {
        now_ = std::max(now_, target);
        break;
      }
      // With now_ at 0 and timers at 2 and 4, advance(5) stops at 2 and 4 and ends at 5; if the
      // first posts another for one second later, it also stops at 3.
      now_ = std::max(now_, timers_.earliest());
    }
    ran += runUntilIdle();
  }
  return ran + runUntilIdle();
}

double ManualDispatcher::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::size_t ManualDispatcher::pendingTimers() const {
  std::lock_guard lock(mutex_);
  return timers_.size();
}

bool ManualDispatcher::runOne() {
  Task task;
  {
    std::lock_guard lock(mutex_);
    if (!main_.empty()) {
      task = std::move(main_.front());
      main_.pop_front();
    } else if (!background_.empty()) {
      task = std::move(background_.front());
      background_.pop_front();
    } else if (auto due = timers_.takeDue(now_)) {
      task = std::move(*due);
    } else {
      return false;
    }
  }
  // Runs with the lock released, since the mutex is not recursive and a task that posts would
  // otherwise deadlock. If it throws, it is already off its queue and the tasks behind it wait for
  // the next call.
  task();
  return true;
}

}  // namespace kelvray::platform::testing
