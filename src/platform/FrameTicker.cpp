#include "platform/FrameTicker.h"

#include <algorithm>

#include "platform/Dispatcher.h"
#include "platform/Platform.h"

namespace kelvray::platform {

struct DispatcherFrameTicker::Subscription {
  Callback callback;
  double interval = kFrameSeconds;
  Dispatcher::TimerId timer = 0;
  double lastFrame = 0;
  bool active = true;
};

DispatcherFrameTicker::~DispatcherFrameTicker() {
  while (!running_.empty()) stop(running_.begin()->first);
}

FrameTicker::TickId DispatcherFrameTicker::start(Callback onFrame) { return startEvery(kFrameSeconds, std::move(onFrame)); }

FrameTicker::TickId DispatcherFrameTicker::startEvery(double interval, Callback onFrame) {
  auto subscription = std::make_shared<Subscription>();
  subscription->callback = std::move(onFrame);
  subscription->interval = std::max(interval, kFrameSeconds);
  subscription->lastFrame = Platform::clock().monotonicSeconds();
  const TickId id = nextId_++;
  running_.emplace(id, subscription);
  schedule(subscription);
  return id;
}

void DispatcherFrameTicker::stop(TickId id) {
  auto found = running_.find(id);
  if (found == running_.end()) return;
  found->second->active = false;
  Platform::dispatcher().cancel(found->second->timer);
  running_.erase(found);
}

void DispatcherFrameTicker::schedule(const std::shared_ptr<Subscription>& subscription) {
  // The task holds the subscription weakly: a stopped ticker leaves nothing
  // alive in the queue but an empty task.
  std::weak_ptr<Subscription> weak = subscription;
  subscription->timer = Platform::dispatcher().postMainAfter(subscription->interval, [weak] {
    const std::shared_ptr<Subscription> self = weak.lock();
    if (!self || !self->active) return;
    const double now = Platform::clock().monotonicSeconds();
    const double elapsed = now - self->lastFrame;
    self->lastFrame = now;
    // The next frame is booked before the callback, so a stop from inside
    // the callback cancels it.
    schedule(self);
    self->callback(elapsed);
  });
}

}  // namespace kelvray::platform
