#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace kelvray::platform {

// Calls back once per screen frame on the main queue for as long as it is
// started, the way a display-synchronised timer does. Main thread only.
class FrameTicker {
 public:
  // Seconds since the previous frame of this subscription (since start for
  // the first frame).
  using Callback = std::function<void(double elapsed)>;
  using TickId = std::uint64_t;

  virtual ~FrameTicker() = default;

  // Starts the per-frame calls; the id is never 0.
  virtual TickId start(Callback onFrame) = 0;
  // As start, but no more often than every `interval` seconds: a clock that
  // only counts time wakes the game a few times a second, not sixty. A
  // ticker driven by hand may still call back at every frame it is given.
  virtual TickId startEvery(double interval, Callback onFrame) {
    (void)interval;
    return start(std::move(onFrame));
  }
  // Ends the calls at once, also from inside a frame callback. Unknown or
  // already stopped ids are ignored.
  virtual void stop(TickId id) = 0;
};

// Production ticker: a chain of delayed main-queue tasks about sixty times a
// second on the installed dispatcher, timed by the installed clock.
class DispatcherFrameTicker final : public FrameTicker {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  DispatcherFrameTicker() = default;
  ~DispatcherFrameTicker() override;
  DispatcherFrameTicker(const DispatcherFrameTicker&) = delete;
  DispatcherFrameTicker& operator=(const DispatcherFrameTicker&) = delete;

  TickId start(Callback onFrame) override;
  TickId startEvery(double interval, Callback onFrame) override;
  void stop(TickId id) override;

 private:
  struct Subscription;
  static void schedule(const std::shared_ptr<Subscription>& subscription);

  std::map<TickId, std::shared_ptr<Subscription>> running_;
  TickId nextId_ = 1;
};

}  // namespace kelvray::platform
