#include "platform/testing/ManualFrameTicker.h"

#include <utility>
#include <vector>

namespace kelvray::platform::testing {

FrameTicker::TickId ManualFrameTicker::start(Callback onFrame) {
  const TickId id = nextId_++;
  running_.emplace(id, std::make_shared<Callback>(std::move(onFrame)));
  return id;
}

void ManualFrameTicker::stop(TickId id) { running_.erase(id); }

void ManualFrameTicker::tick(double seconds) {
  if (clock_) clock_->advance(seconds);
  // A snapshot keeps each callback alive while it runs, even when it stops
  // its own subscription.
  const std::vector<std::pair<TickId, std::shared_ptr<Callback>>> frame(running_.begin(), running_.end());
  for (const auto& [id, callback] : frame) {
    if (running_.count(id)) (*callback)(seconds);
  }
}

void ManualFrameTicker::tick(double seconds, int count) {
  for (int i = 0; i < count; ++i) tick(seconds);
}

}  // namespace kelvray::platform::testing
