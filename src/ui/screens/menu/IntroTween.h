#pragma once

#include <QEasingCurve>
#include <QString>
#include <functional>
#include <vector>

#include "platform/Dispatcher.h"

class QWidget;

namespace kelvray::ui {

// The intros of the boot screen and the menu: many small timed steps on
// widgets. Each step waits on the game's dispatcher, so tests and
// screenshots reach any moment of an intro on the virtual clock; the motion
// itself is a ViewAnimation, which lands on its end value on that clock too.
class IntroTween {
 public:
  // Runs `step` after `delay` seconds while `owner` lives. The timer is
  // remembered, so cancelAll can stop an intro that is still running.
  void after(QWidget* owner, double delay, std::function<void()> step);
  // Moves a value from `from` to `to` over `duration` seconds on the
  // widget's animation under `key`, handing each value to `apply`; at the
  // end `apply(to)` and then `then`.
  static void tween(QWidget* view, const QString& key, double from, double to, double duration,
                    const QEasingCurve& curve, std::function<void(double)> apply, std::function<void()> then = {});
  void cancelAll();

 private:
  std::vector<platform::Dispatcher::TimerId> timers_;
};

}  // namespace kelvray::ui
