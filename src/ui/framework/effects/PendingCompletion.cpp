#include "ui/framework/effects/PendingCompletion.h"

#include "platform/Platform.h"

namespace kelvray::ui {

PendingCompletion::~PendingCompletion() { cancel(); }

void PendingCompletion::start(double seconds, std::function<void()> task) {
  cancel();
  auto waiting = std::make_shared<Waiting>();
  waiting_ = waiting;
  dispatcher_ = &platform::Platform::dispatcher();
  // The task holds only a weak reference: once the owner has gone or moved
  // on, a timer the dispatcher could not take back runs as a no-op.
  id_ = dispatcher_->postMainAfter(seconds < 0 ? 0 : seconds,
                                   [weak = std::weak_ptr<Waiting>(waiting), task = std::move(task)] {
                                     const auto state = weak.lock();
                                     if (!state || !state->pending) return;
                                     state->pending = false;
                                     task();
                                   });
}

bool PendingCompletion::cancel() {
  if (!isPending()) {
    waiting_.reset();
    return false;
  }
  waiting_->pending = false;
  waiting_.reset();
  dispatcher_->cancel(id_);
  return true;
}

bool PendingCompletion::isPending() const { return waiting_ && waiting_->pending; }

}  // namespace kelvray::ui
