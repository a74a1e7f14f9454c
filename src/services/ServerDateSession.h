#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Clock.h"
#include "services/TQDisplayLink.h"

namespace kelvray {

// The clock the player cannot move by changing the machine's date. It is set
// from the maker's time service at launch and at every return to the
// foreground, then moved on by the frame ticker for as long as the game stays
// active. In the background it knows no time at all, so whoever reads it must
// take "no date" as "no time known".
//
// Main thread only; the one background step is the blocking read of the time
// service, whose answer comes back to the main queue before it is used.
// Own it through a shared_ptr: answers that arrive after it is gone are
// dropped.
class ServerDateSession final : public DisplayLinkTarget,
                                public std::enable_shared_from_this<ServerDateSession> {
 public:
  using Completion = std::function<void()>;
  // Reads the current time from the server, blocking; runs on a background
  // thread.
  using TimeSource = std::function<std::optional<platform::Date>()>;

  // The clock steps in at least this much time, so that it is not touched
  // on every frame.
  static constexpr double kStepSeconds = 0.25;
  // Answers outside these years are a broken server or a bad proxy.
  static constexpr int kFirstYear = 2024;
  static constexpr int kLastYear = 2100;

  // Reads the maker's time service unless told otherwise.
  explicit ServerDateSession(TimeSource timeSource = {});
  ServerDateSession(const ServerDateSession&) = delete;
  ServerDateSession& operator=(const ServerDateSession&) = delete;

  static ServerDateSession& sharedInstance();

  // Forgets the time and asks the server again; once an answer is accepted
  // the clock ticks and `completion` (which may be empty) runs. Without an
  // accepted answer neither happens.
  void syncWithServer(Completion completion);
  // Forgets the time and asks the server; `block` runs after an accepted
  // answer has become the time.
  void getServerDateTime(Completion block);

  std::optional<platform::Date> getServerDate() const { return serverDate_; }
  bool isSynced() const { return serverDate_.has_value(); }

  // One frame of `seconds` while the game is active.
  void refresh(double seconds) override;

  void startDisplayLink();
  // Stops the clock and forgets the time.
  void stopDisplayLink();

  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

  void debug() const;

  bool isTicking() const { return displayLink_ && displayLink_->isRunning(); }

 private:
  void onServerAnswer(std::uint64_t request, std::optional<platform::Date> date, const Completion& block);

  TimeSource timeSource_;
  std::unique_ptr<TQDisplayLink> displayLink_;
  double processSlowLoop_ = 0;
  std::optional<platform::Date> serverDate_;
  // Numbers the requests. Only the answer to the newest one still wanted
  // may set the time: an older answer was read before a trip to the
  // background and would leave the clock behind by the time spent away.
  std::uint64_t currentRequest_ = 0;
};

}  // namespace kelvray
