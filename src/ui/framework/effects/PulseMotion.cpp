#include "ui/framework/effects/PulseMotion.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/TransformEffect.h"

namespace kelvray::ui {

namespace {

// The progress at which a rising curve reaches `value`.
double progressAt(const QEasingCurve& curve, double value) {
  double low = 0;
  double high = 1;
  for (int i = 0; i < 40; ++i) {
    const double middle = (low + high) / 2;
    (curve.valueForProgress(middle) < value ? low : high) = middle;
  }
  return (low + high) / 2;
}

}  // namespace

PulseMotion::PulseMotion(QWidget* view, TransformEffect* effect, qreal resting, qreal peak, double legSeconds)
    : view_(view),
      effect_(effect),
      resting_(resting),
      peak_(peak),
      leg_(curves::toMilliseconds(legSeconds)),
      curve_(curves::easeInEaseOut()) {
  setLoopCount(-1);
  plan();
  view->installEventFilter(this);
}

PulseMotion::~PulseMotion() {
  if (view_) view_->removeEventFilter(this);
}

void PulseMotion::plan() {
  clear();
  changes_.clear();
  steps_ = 0;
  if (view_ && leg_ > 0) {
    // How far the farthest edge travels in one leg, in the game's pixels.
    const QSize size = view_->size();
    const double travel = std::abs(peak_ - resting_) * std::max(size.width(), size.height()) / 2;
    const double step = std::max(kStepPixels, 1 / view_->devicePixelRatioF());
    steps_ = static_cast<int>(std::ceil(travel / step));
  }
  // The drawn scale moves a step when the eased distance out crosses
  // halfway between two steps: rising on the way out, falling on the way
  // back.
  for (int step = 0; step < steps_; ++step)
    changes_.push_back({static_cast<int>(std::lround(leg_ * progressAt(curve_, (step + 0.5) / steps_))), step + 1});
  for (int step = steps_ - 1; step >= 0; --step)
    changes_.push_back(
        {leg_ + static_cast<int>(std::lround(leg_ * progressAt(curve_, 1 - (step + 0.5) / steps_))), step});

  int last = 0;
  for (int at : frameTimes()) {
    addPause(at - last);
    last = at;
  }
  if (2 * leg_ > last || animationCount() == 0) addPause(2 * leg_ - last);
}

std::vector<int> PulseMotion::frameTimes() const {
  std::vector<int> times;
  int earliest = 0;
  for (const Change& change : changes_) {
    // A frame shows every step reached by its time.
    if (!times.empty() && change.at <= times.back()) continue;
    times.push_back(std::max(change.at, earliest));
    earliest = times.back() + kShortestFrame;
  }
  while (!times.empty() && times.back() >= 2 * leg_) times.pop_back();
  return times;
}

void PulseMotion::replan() {
  // Called from the widget's resize, which may come in the middle of the
  // window's own resize or of a paint (Qt hands hidden widgets their
  // pending resizes when it draws a picture of one): the scale is set and
  // drawn with the window's next paint, never repainted at once.
  const QScopedValueRollback<bool> later(replanning_, true);
  const State was = state();
  const int at = currentLoopTime();
  if (was != Stopped) stop();
  plan();
  if (was == Stopped) return;
  start();
  setCurrentTime(at);
  if (was == Paused) pause();
}

int PulseMotion::stepAt(int time) const {
  const auto after = std::upper_bound(changes_.begin(), changes_.end(), time,
                                      [](int at, const Change& change) { return at < change.at; });
  return after == changes_.begin() ? 0 : std::prev(after)->step;
}

void PulseMotion::updateCurrentTime(int currentTime) {
  QSequentialAnimationGroup::updateCurrentTime(currentTime);
  if (!effect_ || steps_ == 0) return;
  const qreal scale = resting_ + (peak_ - resting_) * stepAt(currentTime) / steps_;
  if (replanning_) {
    effect_->setScale(scale);
  } else {
    effect_->stepScale(scale);
  }
}

bool PulseMotion::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::Show && state() == Paused) resume();
    if (event->type() == QEvent::Hide && state() == Running) pause();
    if (event->type() == QEvent::Resize) replan();
  }
  return QSequentialAnimationGroup::eventFilter(watched, event);
}

}  // namespace kelvray::ui
