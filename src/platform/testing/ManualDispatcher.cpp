#include "platform/testing/ManualDispatcher.h"

#include <algorithm>

namespace kelvray::platform::testing {
namespace {

// NaN or negative: no time at all. NaN would also break the timer ordering.
double nonNegative(double seconds) { return seconds > 0 ? seconds : 0; }

}  // namespace

void ManualDispatcher::postMain(Task task) {
  std::lock_guard lock(mutex_);
  main_.push_back(std::move(task));
}

Dispatcher::TimerId ManualDispatcher::postMainAfter(double seconds, Task task) {
  std::lock_guard lock(mutex_);
  const TimerId id = nextTimerId_++;
  const double due = now_ + nonNegative(seconds);
  timers_.emplace(TimerKey{due, id}, std::move(task));
  timerDue_.emplace(id, due);
  return id;
}

bool ManualDispatcher::cancel(TimerId id) {
  // Destroyed outside the lock: what it captures may post while it goes.
  Task dropped;
  std::lock_guard lock(mutex_);
  auto found = timerDue_.find(id);
  if (found == timerDue_.end()) return false;
  auto timer = timers_.find(TimerKey{found->second, id});
  dropped = std::move(timer->second);
  timers_.erase(timer);
  timerDue_.erase(found);
  return true;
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
  int ran = runUntilIdle();
  double target;
  {
    std::lock_guard lock(mutex_);
    target = now_ + nonNegative(seconds);
  }
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (timers_.empty() || timers_.begin()->first.first > target) {
        now_ = std::max(now_, target);
        break;
      }
      now_ = std::max(now_, timers_.begin()->first.first);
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
    } else if (!timers_.empty() && timers_.begin()->first.first <= now_) {
      auto timer = timers_.extract(timers_.begin());
      timerDue_.erase(timer.key().second);
      task = std::move(timer.mapped());
    } else {
      return false;
    }
  }
  task();
  return true;
}

}  // namespace kelvray::platform::testing
