#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/Dispatcher.h"

namespace kelvray::platform {

// The delayed tasks of a dispatcher, by due time and, among equal times, in
// the order they were posted. Ids start at 1 and are never reused. Not
// locked: the dispatcher that owns it locks around every call, and destroys
// the tasks it takes out after letting go of its lock, since what a task
// captures may post again as it goes.
template <class Time>
class TimerTable {
 public:
  using Task = Dispatcher::Task;
  using TimerId = Dispatcher::TimerId;
  using Timers = std::map<std::pair<Time, TimerId>, Task>;

  TimerId add(Time due, Task task) {
    const TimerId id = nextId_++;
    timers_.emplace(std::pair{due, id}, std::move(task));
    due_.emplace(id, due);
    return id;
  }

  // The task of a timer that has not run, taken out; nothing when it ran,
  // was taken before or never existed.
  std::optional<Task> take(TimerId id) {
    const auto found = due_.find(id);
    if (found == due_.end()) return std::nullopt;
    auto timer = timers_.extract(std::pair{found->second, id});
    due_.erase(found);
    return std::move(timer.mapped());
  }

  // The earliest task, taken out, when it is due by `now`.
  std::optional<Task> takeDue(Time now) {
    if (timers_.empty() || timers_.begin()->first.first > now) return std::nullopt;
    auto timer = timers_.extract(timers_.begin());
    due_.erase(timer.key().second);
    return std::move(timer.mapped());
  }

  // Everything, leaving the table empty.
  Timers takeAll() {
    due_.clear();
    return std::exchange(timers_, {});
  }

  bool empty() const { return timers_.empty(); }
  std::size_t size() const { return timers_.size(); }
  Time earliest() const { return timers_.begin()->first.first; }
  bool isEarliest(TimerId id) const { return !timers_.empty() && timers_.begin()->first.second == id; }

 private:
  Timers timers_;
  std::map<TimerId, Time> due_;
  TimerId nextId_ = 1;
};

}  // namespace kelvray::platform
