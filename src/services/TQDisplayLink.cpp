#include "services/TQDisplayLink.h"

#include "platform/Platform.h"

namespace kelvray {

using platform::Platform;

TQDisplayLink::TQDisplayLink(std::shared_ptr<DisplayLinkTarget> callback, double interval)
    : interval_(interval), callback_(std::move(callback)) {}

// The frame callback refers to this object, so it must never outlive it.
TQDisplayLink::~TQDisplayLink() { stopDisplayLink(); }

void TQDisplayLink::startDisplayLink() {
  if (displayLink_ == 0) {
    auto onFrame = [this](double) { displayLinkUpdated(); };
    displayLink_ = interval_ > 0 ? Platform::frameTicker().startEvery(interval_, onFrame)
                                 : Platform::frameTicker().start(onFrame);
  }
  prevTime_ = Platform::clock().monotonicSeconds();
}

void TQDisplayLink::stopDisplayLink() {
  if (displayLink_ == 0) return;
  Platform::frameTicker().stop(displayLink_);
  displayLink_ = 0;
}

void TQDisplayLink::displayLinkUpdated() {
  const double now = Platform::clock().monotonicSeconds();
  const double dt = now - prevTime_;
  prevTime_ = now;
  if (!Platform::lifecycle().isActive()) return;
  // The target may stop and drop this ticker from inside refresh; the local
  // copy keeps it alive for the call, and nothing here is touched after.
  const std::shared_ptr<DisplayLinkTarget> target = callback_;
  if (target) target->refresh(dt);
}

}  // namespace kelvray
