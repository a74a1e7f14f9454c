/*
 * Runs a count on two clocks: a QVariantAnimation redraws the number frame by frame, while `end_`
 * decides when the count is over. Both go through showValue(), which keeps `value_` and the text
 * in step. Each new count or direct value calls stopCount() first, so two counts never write to
 * the label together.
 */
#include "ui/framework/controls/CountingLabel.h"

#include <QVariantAnimation>
#include <cmath>

#include "ui/framework/effects/Curves.h"

namespace kelvray::ui {

CountingLabel::CountingLabel(QWidget* parent)
    : QLabel(parent), formatter_(&CountingLabel::wholeNumber), easing_(curves::easeOut()) {
  // Counted texts are numbers, never markup.
  setTextFormat(Qt::PlainText);
  showValue(0);
}

QString CountingLabel::wholeNumber(double value) {
  // Converting NaN or an infinity to an integer is undefined, so these show as 0.
  if (!std::isfinite(value)) return QStringLiteral("0");
  return QString::number(static_cast<qlonglong>(std::trunc(value)));
}

void CountingLabel::setFormatter(Formatter formatter) {
  // showValue() calls the formatter unchecked, and calling an empty std::function throws.
  formatter_ = formatter ? std::move(formatter) : Formatter(&CountingLabel::wholeNumber);
  showValue(value_);
}

void CountingLabel::showValue(double value) {
  value_ = value;
  setText(formatter_(value));
}

void CountingLabel::stopCount() {
  end_.cancel();
  if (motion_) {
    motion_->stop();
    motion_->deleteLater();
  }
  motion_ = nullptr;
}

void CountingLabel::setValue(double value) {
  stopCount();
  target_ = value;
  showValue(value);
}

void CountingLabel::countTo(double target, double duration, std::function<void()> completion) {
  // A count from 0 to 100 interrupted at 40 goes on from 40.
  countFrom(value_, target, duration, std::move(completion));
}

void CountingLabel::countFrom(double start, double target, double duration, std::function<void()> completion) {
  stopCount();
  target_ = target;
  // Written as a negation so that a NaN duration also ends at once.
  if (!(duration > 0)) {
    showValue(target);
    if (completion) completion();
    return;
  }
  showValue(start);

  auto* motion = new QVariantAnimation(this);
  motion->setStartValue(start);
  motion->setEndValue(target);
  motion->setDuration(curves::toMilliseconds(duration));
  motion->setEasingCurve(easing_);
  connect(motion, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { showValue(value.toDouble()); });
  motion_ = motion;
  motion->start();

  end_.start(duration, [this, completion = std::move(completion)] {
    // The animation stops before the target is shown, so no later frame can overwrite it; the
    // completion then finds value() at the target.
    if (motion_) {
      motion_->stop();
      motion_->deleteLater();
    }
    motion_ = nullptr;
    showValue(target_);
    if (completion) completion();
  });
}

}  // namespace kelvray::ui
