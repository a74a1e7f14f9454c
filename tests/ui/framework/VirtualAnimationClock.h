#pragma once

#include <QAbstractAnimation>

#include "platform/testing/ManualDispatcher.h"

namespace kelvray::testing {

// Qt's animations on the test's virtual clock: each advance hands them the
// dispatcher's time, so a motion on either clock runs as the clock moves.
class VirtualAnimationClock final : public QAnimationDriver {
 public:
  explicit VirtualAnimationClock(const platform::testing::ManualDispatcher& dispatcher) : dispatcher_(dispatcher) {
    install();
    start();
  }
  ~VirtualAnimationClock() override { uninstall(); }

  qint64 elapsed() const override { return static_cast<qint64>((dispatcher_.now() - startedAt_) * 1000); }

 protected:
  void start() override {
    startedAt_ = dispatcher_.now();
    QAnimationDriver::start();
  }
  // While only pauses run, Qt neither starts nor keeps its driver and times
  // their ends with a timer of its own, in real time: this clock runs from
  // the start and goes on driving them.
  void stop() override {}

 private:
  const platform::testing::ManualDispatcher& dispatcher_;
  double startedAt_ = 0;
};

}  // namespace kelvray::testing
