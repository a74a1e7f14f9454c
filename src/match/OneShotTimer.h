#pragma once

#include <functional>
#include <memory>

#include "platform/Dispatcher.h"

namespace kelvray {

// One delayed task on the game's dispatcher at a time, owned by whoever
// waits on it: starting again replaces the task still waiting, and the
// timer going away takes its task with it, so a live replay torn down
// mid-match never hears from its clock again.
class OneShotTimer {
 public:
  OneShotTimer() = default;
  ~OneShotTimer() { cancel(); }
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;

  // Runs `task` once, `seconds` from now, unless cancelled or replaced.
  void start(double seconds, std::function<void()> task);
  // True when a task was waiting.
  bool cancel();
  bool isPending() const { return id_ != 0; }

 private:
  struct Owner {
    OneShotTimer* timer;
  };
  // The task holds this weakly: a timer gone or restarted drops its owner,
  // so a task the dispatcher could not cancel finds nobody to run for.
  std::shared_ptr<Owner> owner_;
  platform::Dispatcher* dispatcher_ = nullptr;
  platform::Dispatcher::TimerId id_ = 0;
};

}  // namespace kelvray
