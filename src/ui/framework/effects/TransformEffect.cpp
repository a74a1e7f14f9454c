#include "ui/framework/effects/TransformEffect.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kelvray::ui {

namespace {

// Above zero while an effect repaints its own frame: the window's repaint
// that comes of it is no news to any picture.
int ownFrames = 0;

// Qt's raster engine hands a fill of 96 device lines or more to its thread
// pool in pieces and waits for them: for a button redrawn from its picture
// thirty times a second the hand-offs cost more than the drawing, and wake
// every core. Drawn in bands of fewer lines, a frame stays on this thread.
constexpr int kBandPixels = 64;

}  // namespace

TransformEffect::TransformEffect(QWidget* widget) : widget_(widget) {
  // At rest the widget is painted as if it had no effect (see changed).
  setEnabled(false);
}

TransformEffect* TransformEffect::of(QWidget* widget) {
  if (auto* existing = find(widget)) return existing;
  auto* effect = new TransformEffect(widget);
  widget->setGraphicsEffect(effect);  // the widget owns it from here
  return effect;
}

TransformEffect* TransformEffect::find(const QWidget* widget) {
  return widget ? qobject_cast<TransformEffect*>(widget->graphicsEffect()) : nullptr;
}

void TransformEffect::setScale(qreal scale) {
  if (scale == scale_ && !heldAtRest()) return;
  const QRect before = drawnRect();
  scale_ = scale;
  changed(before, false);
}

void TransformEffect::stepScale(qreal scale) {
  if (scale == scale_) return;
  const QRect before = drawnRect();
  scale_ = scale;
  changed(before, true);
}

void TransformEffect::setRotation(qreal degrees) {
  if (degrees == rotation_ && !heldAtRest()) return;
  const QRect before = drawnRect();
  rotation_ = degrees;
  changed(before, false);
}

void TransformEffect::setOpacity(qreal opacity) {
  opacity = std::clamp<qreal>(opacity, 0, 1);
  if (opacity == opacity_ && !heldAtRest()) return;
  opacity_ = opacity;
  changed(drawnRect(), false);
}

void TransformEffect::changed(const QRect& before, bool ownFrame) {
  // Back at rest the widget draws itself again and the picture goes; a
  // motion passing through rest on its way keeps it.
  if (isIdentity() && !ownFrame) picture_ = QPixmap();
  // At rest the effect steps aside. Qt draws an enabled effect's widget
  // with a painter of the effect's own held open on the window's buffer,
  // so a child with an effect of its own (a pulsing button on a panel that
  // popped in) could not begin its painter there: it was drawn with a dead
  // one, and Qt moved the open painter's clip under it.
  setEnabled(!isIdentity() || !picture_.isNull());
  repaint(before | drawnRect(), ownFrame);
}

QTransform TransformEffect::aboutCentre(const QRectF& rect) const {
  const QPointF centre = rect.center();
  QTransform transform;
  transform.translate(centre.x(), centre.y());
  transform.rotate(rotation_);
  transform.scale(scale_, scale_);
  transform.translate(-centre.x(), -centre.y());
  return transform;
}

QRect TransformEffect::drawnRect() const {
  if (!widget_) return {};
  const QRectF placed = widget_->geometry();
  return aboutCentre(placed).mapRect(placed).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRectF TransformEffect::boundingRectFor(const QRectF& sourceRect) const {
  // Grown, never shrunk: the parent must repaint what the widget covered
  // before it scaled down as well as what it covers when it grows.
  return sourceRect.united(aboutCentre(sourceRect).mapRect(sourceRect));
}

void TransformEffect::repaint(const QRect& area, bool now) {
  if (!widget_ || !widget_->isVisible()) return;
  // Qt's own notice of a changed bounding rect repaints the whole parent;
  // the parent is told the area instead.
  QWidget* parent = widget_->isWindow() ? nullptr : widget_->parentWidget();
  if (!parent) {
    widget_->update();
    return;
  }
  if (!now) {
    parent->update(area);
    return;
  }
  ++ownFrames;
  parent->repaint(area);
  --ownFrames;
}

void TransformEffect::watchWindow() {
  QWidget* window = widget_ ? widget_->window() : nullptr;
  if (window == watched_) return;
  if (watched_) watched_->removeEventFilter(this);
  watched_ = window;
  if (window) window->installEventFilter(this);
  pictureFresh_ = false;
}

bool TransformEffect::eventFilter(QObject* watched, QEvent* event) {
  // Any repaint the window asks for that is not one of the effects' own
  // frames may come of a change to the widget (a caption, a pressed look),
  // so the picture is taken again when next drawn.
  // A resize of the window is drawn at once, before the repaint it asks
  // for arrives: by then the resized widget would have been drawn from its
  // picture at the size it had.
  if (watched == watched_ && ownFrames == 0 &&
      (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Resize))
    pictureFresh_ = false;
  return QGraphicsEffect::eventFilter(watched, event);
}

void TransformEffect::draw(QPainter* painter) {
  // Only called away from rest: at rest the effect is disabled.
  if (opacity_ <= 0) return;
  watchWindow();
  if (!pictureFresh_ || picture_.isNull()) {
    picture_ = sourcePixmap(Qt::LogicalCoordinates, &pictureOffset_, QGraphicsEffect::NoPad);
    pictureFresh_ = true;
  }
  if (picture_.isNull()) return;
  const QTransform placed = aboutCentre(sourceBoundingRect(Qt::LogicalCoordinates));
  const QTransform toDevice = painter->deviceTransform();
  const QTransform fromDevice = toDevice.inverted();
  const QRectF drawn = (placed * toDevice).mapRect(QRectF(pictureOffset_, picture_.deviceIndependentSize()));
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // A scaled picture's edges are smooth enough; only a turned one needs its
  // edges antialiased, which costs a third more.
  painter->setRenderHint(QPainter::Antialiasing, rotation_ != 0);
  painter->setOpacity(painter->opacity() * opacity_);
  for (qreal top = std::floor(drawn.top()); top < drawn.bottom(); top += kBandPixels) {
    painter->save();
    painter->setClipRect(fromDevice.mapRect(QRectF(drawn.left(), top, drawn.width(), kBandPixels)),
                         Qt::IntersectClip);
    painter->setTransform(placed, true);
    painter->drawPixmap(pictureOffset_, picture_);
    painter->restore();
  }
  painter->restore();
}

}  // namespace kelvray::ui
