#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "platform/FrameTicker.h"
#include "platform/testing/FakeClock.h"

namespace kelvray::platform::testing {

// A frame ticker the test drives frame by frame. Each tick first moves the
// given fake clock on by the frame's time, so code that times frames with the
// clock sees the same interval the test chose.
class ManualFrameTicker final : public FrameTicker {
 public:
  explicit ManualFrameTicker(std::shared_ptr<FakeClock> clock = nullptr) : clock_(std::move(clock)) {}

  TickId start(Callback onFrame) override;
  void stop(TickId id) override;

  // One frame of `seconds` for every running subscription, in start order.
  // One stopped by an earlier callback of the same frame is skipped.
  void tick(double seconds);
  // `count` frames of `seconds` each.
  void tick(double seconds, int count);

  std::size_t runningCount() const { return running_.size(); }

 private:
  std::shared_ptr<FakeClock> clock_;
  std::map<TickId, std::shared_ptr<Callback>> running_;
  TickId nextId_ = 1;
};

}  // namespace kelvray::platform::testing
