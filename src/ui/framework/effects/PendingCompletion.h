#pragma once

#include <functional>
#include <memory>

#include "platform/Dispatcher.h"

namespace kelvray::ui {

// A completion that waits on the game's dispatcher, so the end of an
// animation falls on the same clock as every other timed rule (the virtual
// clock in tests). Starting again, cancelling or destroying the owner drops
// the completion still waiting: a superseded animation never reports.
// Cancelling goes to the dispatcher the completion was started on, so an
// owner must not outlive it (in tests: widgets go before the fixture's
// platform does).
class PendingCompletion {
 public:
  PendingCompletion() = default;
  ~PendingCompletion();
  PendingCompletion(const PendingCompletion&) = delete;
  PendingCompletion& operator=(const PendingCompletion&) = delete;

  // Runs `task` once, `seconds` from now, unless cancelled first.
  void start(double seconds, std::function<void()> task);
  // True when a completion was waiting.
  bool cancel();
  bool isPending() const;

 private:
  struct Waiting {
    bool pending = true;
  };
  std::shared_ptr<Waiting> waiting_;
  platform::Dispatcher* dispatcher_ = nullptr;
  platform::Dispatcher::TimerId id_ = 0;
};

}  // namespace kelvray::ui
