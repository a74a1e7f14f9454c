#pragma once

#include <QEasingCurve>
#include <QLabel>
#include <QPointer>
#include <functional>

#include "ui/framework/effects/PendingCompletion.h"

#include <QVariantAnimation>

namespace kelvray::ui {

// A label showing a number that counts to a new value over a few seconds,
// each value drawn through a formatter (money with commas, a rating with one
// decimal). Whatever the frames did on the way, a count ends on the
// target's own text, on the game's dispatcher clock.
class CountingLabel : public QLabel {
  Q_OBJECT

 public:
  using Formatter = std::function<QString(double)>;

  // Shows 0 as a whole number.
  explicit CountingLabel(QWidget* parent = nullptr);

  // Redraws the shown value with the new formatter.
  void setFormatter(Formatter formatter);
  // Ease-out unless set.
  void setEasing(const QEasingCurve& curve) { easing_ = curve; }

  // Counts from the value shown now to `target` over `duration` seconds,
  // then runs `completion`. A count already running stops where it is and
  // its completion is dropped. A duration of 0 or less shows the target and
  // runs the completion at once.
  void countTo(double target, double duration, std::function<void()> completion = {});
  void countFrom(double start, double target, double duration, std::function<void()> completion = {});

  // Shows `value` at once, stopping any count.
  void setValue(double value);

  // The value shown now, and the one the label is counting to (or shows).
  double value() const { return value_; }
  double target() const { return target_; }
  bool isCounting() const { return end_.isPending(); }

  // The integer part, without grouping: the formatter until one is set.
  static QString wholeNumber(double value);

 private:
  void showValue(double value);
  void stopCount();

  Formatter formatter_;
  QEasingCurve easing_;
  double value_ = 0;
  double target_ = 0;
  QPointer<QVariantAnimation> motion_;
  PendingCompletion end_;
};

}  // namespace kelvray::ui
