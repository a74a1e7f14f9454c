/*
 * Offers two kinds of timed step. Delayed callbacks go to the dispatcher and leave their timer ids
 * here for cancelAll; value tweens belong to the widget's own ViewAnimation, so cancelAll does not
 * stop one already running.
 */
#include "ui/screens/menu/IntroTween.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include "platform/Platform.h"
#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/ViewAnimation.h"

namespace kelvray::ui {

void IntroTween::after(QWidget* owner, double delay, std::function<void()> step) {
  QPointer<QWidget> alive(owner);
  // An id stays in the list after its timer has fired, until cancelAll clears it.
  timers_.push_back(platform::Platform::dispatcher().postMainAfter(delay, [alive, step = std::move(step)] {
    if (alive) step();
  }));
}

void IntroTween::tween(QWidget* view, const QString& key, double from, double to, double duration,
                       const QEasingCurve& curve, std::function<void(double)> apply, std::function<void()> then) {
  // Applied at once, so the widget does not show its old state until the first step arrives.
  apply(from);
  auto* animation = ViewAnimation::add(view, key);
  auto* motion = new QVariantAnimation;
  motion->setStartValue(from);
  motion->setEndValue(to);
  motion->setDuration(curves::toMilliseconds(duration));
  motion->setEasingCurve(curve);
  QObject::connect(motion, &QVariantAnimation::valueChanged, view,
                   [apply](const QVariant& value) { apply(value.toDouble()); });
  animation->play(motion);
  animation->setEndState([apply, to] { apply(to); });
  animation->endAfter(duration, std::move(then));
}

void IntroTween::cancelAll() {
  for (auto id : timers_) platform::Platform::dispatcher().cancel(id);
  timers_.clear();
}

}  // namespace kelvray::ui
