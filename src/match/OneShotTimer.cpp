#include "match/OneShotTimer.h"

#include <utility>

#include "platform/Platform.h"

namespace kelvray {

void OneShotTimer::start(double seconds, std::function<void()> task) {
  cancel();
  owner_ = std::make_shared<Owner>(Owner{this});
  dispatcher_ = &platform::Platform::dispatcher();
  std::weak_ptr<Owner> owner = owner_;
  id_ = dispatcher_->postMainAfter(seconds, [owner, task = std::move(task)] {
    const auto alive = owner.lock();
    if (!alive) return;
    // Cleared before the task runs, so the task may start the timer again.
    alive->timer->id_ = 0;
    alive->timer->owner_.reset();
    task();
  });
}

bool OneShotTimer::cancel() {
  if (id_ == 0) return false;
  // Only the dispatcher that took the task can drop it; one installed since
  // (a test's platform going away first) is left alone, and the dropped
  // owner keeps the task quiet should it ever run.
  if (dispatcher_ == &platform::Platform::dispatcher()) dispatcher_->cancel(id_);
  id_ = 0;
  owner_.reset();
  return true;
}

}  // namespace kelvray
