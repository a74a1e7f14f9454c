/*
 * Paints a rounded bar whose fill is kept as one number, fraction_, and turned into a rectangle at
 * paint time, so a resize needs no extra work. An animated fill has two parts: a QVariantAnimation
 * moves fraction_ for the eye, while fillEnd_ decides when the fill is over, sets the exact target
 * and calls the completion. A new fill goes through stopFill first, so the two are dropped
 * together. The chevron runs apart from the fill: chevronShown_ says whether it is drawn, and
 * sweep_, when there is one, gives both its position and its alpha through sweepProgress.
 */
#include "ui/framework/controls/TQProgressBar.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>

#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/effects/Curves.h"

namespace kelvray::ui {

namespace {
constexpr double kChevronAlpha = 0.6;
constexpr double kMaxedSweep = 1.8;
constexpr qreal kRimWidth = 0.5;
}  // namespace

TQProgressBar::TQProgressBar(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  buildProgressBar();
}

void TQProgressBar::buildProgressBar() {
  bar_ = colourFromRGBA(palette::kBarFill);
  rim_ = colourFromRGBA(palette::kBarRim);
  underlay_ = colourFromRGBA(palette::kBarUnderlay);
  stopMaxAnimation();
  setProgressBar(0);
  setScrollModeLeftToRight();
}

// fraction_ stays where the fill stood, so a following animation goes on from there. deleteLater
// lets this run from inside a signal of the animation being dropped.
void TQProgressBar::stopFill() {
  fillEnd_.cancel();
  if (fill_) {
    fill_->stop();
    fill_->deleteLater();
  }
  fill_ = nullptr;
}

void TQProgressBar::setProgressBar(float f) {
  stopFill();
  fraction_ = ProgressGeometry::clampFraction(f);
  update();
}

void TQProgressBar::setProgressBarWithAnim(float f, double d, std::function<void()> completion) {
  stopFill();
  const double target = ProgressGeometry::clampFraction(f);

  // What the player sees: the fill eased towards the target in real time.
  auto* motion = new QVariantAnimation(this);
  motion->setStartValue(fraction_);
  motion->setEndValue(target);
  motion->setDuration(curves::toMilliseconds(d));
  motion->setEasingCurve(curves::standard());
  connect(motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    fraction_ = value.toDouble();
    update();
  });
  fill_ = motion;
  motion->start();

  // The end on the game's clock: the fill lands exactly, then the caller
  // hears of it.
  fillEnd_.start(d, [this, target, completion = std::move(completion)] {
    if (fill_) {
      fill_->stop();
      fill_->deleteLater();
    }
    fill_ = nullptr;
    fraction_ = target;
    update();
    if (completion) completion();
  });
}

void TQProgressBar::setColourBar(const QColor& bar, const QColor& rim, const QColor& background) {
  setBarColour(bar);
  setRimColour(rim);
  setUnderlayColour(background);
}

void TQProgressBar::setColourBar(const QColor& bar, const QColor& background) {
  setBarColour(bar);
  setUnderlayColour(background);
}

void TQProgressBar::setBarColour(const QColor& colour) {
  bar_ = colour;
  update();
}

void TQProgressBar::setRimColour(const QColor& colour) {
  rim_ = colour;
  update();
}

void TQProgressBar::setUnderlayColour(const QColor& colour) {
  underlay_ = colour;
  update();
}

// fillFrame and chevronSweep are given mode_ at each repaint, so a switch also takes effect on a
// fill or sweep already running.
void TQProgressBar::setScrollModeLeftToRight() {
  mode_ = 0;
  setChevronImage(QStringLiteral("IconRightChevronWhite"));
}

void TQProgressBar::setScrollModeRightToLeft() {
  mode_ = 1;
  setChevronImage(QStringLiteral("IconLeftChevronWhite"));
}

void TQProgressBar::setChevronImage(const QString& name) {
  chevronName_ = name;
  update();
}

void TQProgressBar::animateMaxed() { startMaxAnimation(kMaxedSweep); }

void TQProgressBar::startMaxAnimation(double d) {
  stopMaxAnimation();
  // Comes after stopMaxAnimation, which clears it. With d at 0 or below no sweep is made, and the
  // chevron stands still at the sweep's end at its full alpha.
  chevronShown_ = true;
  if (d > 0) {
    auto* sweep = new QVariantAnimation(this);
    sweep->setStartValue(0.0);
    sweep->setEndValue(1.0);
    sweep->setDuration(curves::toMilliseconds(d));
    sweep->setEasingCurve(curves::easeOut());
    sweep->setLoopCount(-1);
    // The value isn't stored: sweepProgress reads it from sweep_ while painting.
    connect(sweep, &QVariantAnimation::valueChanged, this, [this] { update(); });
    sweep_ = sweep;
    sweep->start();
  }
  update();
}

void TQProgressBar::stopMaxAnimation() {
  if (sweep_) {
    sweep_->stop();
    sweep_->deleteLater();
  }
  sweep_ = nullptr;
  chevronShown_ = false;
  update();
}

// Also true for a sweep held by seekMaxAnimation, and false for a chevron shown without a sweep.
bool TQProgressBar::isMaxAnimating() const { return sweep_ != nullptr; }

void TQProgressBar::seekMaxAnimation(double seconds) {
  if (!sweep_) return;
  // Paused and not stopped, so the sweep doesn't run on from the time set below; sweep_ stays set
  // and keeps supplying the value to chevronFrame and chevronAlpha.
  sweep_->pause();
  sweep_->setCurrentTime(std::min(sweep_->duration(), curves::toMilliseconds(seconds)));
  update();
}

void TQProgressBar::setEdgeAntialiasing(bool on) {
  antialias_ = on;
  update();
}

ProgressGeometry::Rect TQProgressBar::progressFrame() const {
  return ProgressGeometry::fillFrame(fraction_, mode_, width(), height());
}

double TQProgressBar::sweepProgress() const {
  // A zero-length sweep shows the chevron where a sweep ends.
  if (!sweep_) return 1.0;
  return sweep_->currentValue().toDouble();
}

QRectF TQProgressBar::chevronFrame() const {
  const int side = ProgressGeometry::chevronSide(width(), height());
  const auto path = ProgressGeometry::chevronSweep(mode_, width(), height(), side, side);
  const double t = sweepProgress();
  // Works in both directions, also when endX is less than startX: from 100 to 0 at t 0.25 gives
  // 75.
  return QRectF(path.startX + (path.endX - path.startX) * t, path.y, side, side);
}

// Fades by the same eased progress that moves it: 0.3 at half progress, 0.6 at the end.
double TQProgressBar::chevronAlpha() const { return chevronShown_ ? kChevronAlpha * sweepProgress() : 0.0; }

QPixmap TQProgressBar::chevronPixmap() const {
  const int side = ProgressGeometry::chevronSide(width(), height());
  return Images::pixmap(chevronName_.toStdString(), QSize(side, side), *this);
}

QSize TQProgressBar::sizeHint() const { return QSize(200, 14); }

void TQProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, antialias_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, antialias_);
  const QRectF bounds = rect();
  const qreal radius = cornerRadius();

  // Everything inside the rounded outline; the fill's own corners are
  // square, so its leading edge stays straight.
  QPainterPath outline;
  outline.addRoundedRect(bounds, radius, radius);
  painter.setClipPath(outline);
  painter.fillRect(bounds, underlay_);
  const auto fill = progressFrame();
  painter.fillRect(QRectF(fill.x, fill.y, fill.width, fill.height), bar_);

  if (chevronShown_) {
    const QPixmap chevron = chevronPixmap();
    if (!chevron.isNull()) {
      painter.setOpacity(chevronAlpha());
      painter.drawPixmap(chevronFrame(), chevron, QRectF(QPointF(0, 0), chevron.size()));
      // Back to opaque, or the rim would be drawn at the chevron's alpha.
      painter.setOpacity(1);
    }
  }

  // The rim lies over the fill, inside the outline, as a layer's border.
  painter.setClipping(false);
  QPen pen(rim_);
  pen.setWidthF(kRimWidth);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The pen reaches half its width to each side of the path, so an inset of 0.25 keeps the rim
  // within the bounds; a radius of 7 becomes 6.75.
  const qreal inset = kRimWidth / 2;
  painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), std::max(0.0, radius - inset),
                          std::max(0.0, radius - inset));
}

}  // namespace kelvray::ui
