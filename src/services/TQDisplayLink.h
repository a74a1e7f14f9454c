#pragma once

#include <memory>

#include "platform/FrameTicker.h"

namespace kelvray {

// What a TQDisplayLink drives: refresh() once per frame with the frame's
// seconds.
class DisplayLinkTarget {
 public:
  virtual ~DisplayLinkTarget() = default;
  virtual void refresh(double seconds) = 0;
};

// A frame-synchronised ticker for game clocks. It passes on only time spent
// in the foreground: a frame that arrives while the game is in the background
// is dropped, not saved up for the next one. Main thread only.
//
// The ticker holds its target strongly; a target that holds the ticker in
// turn must stop it to break the pair.
class TQDisplayLink {
 public:
  // initDisplayLink: a ticker for `callback`, not yet running. With an
  // `interval` the frames come no more often than that many seconds apart,
  // for a target that only counts time.
  explicit TQDisplayLink(std::shared_ptr<DisplayLinkTarget> callback, double interval = 0);
  ~TQDisplayLink();
  TQDisplayLink(const TQDisplayLink&) = delete;
  TQDisplayLink& operator=(const TQDisplayLink&) = delete;

  // Starts the frames when stopped; in every case the time is measured
  // afresh from now.
  void startDisplayLink();
  // Stops the frames; nothing when already stopped.
  void stopDisplayLink();
  // One frame: the time since the previous one goes to the target while the
  // game is active.
  void displayLinkUpdated();

  bool isRunning() const { return displayLink_ != 0; }

 private:
  platform::FrameTicker::TickId displayLink_ = 0;
  double prevTime_ = 0;
  double interval_ = 0;
  std::shared_ptr<DisplayLinkTarget> callback_;
};

}  // namespace kelvray
