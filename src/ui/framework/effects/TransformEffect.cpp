#include "ui/framework/effects/TransformEffect.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace kelvray::ui {

TransformEffect::TransformEffect(QObject* parent) : QGraphicsEffect(parent) {}

TransformEffect* TransformEffect::of(QWidget* widget) {
  if (auto* existing = find(widget)) return existing;
  auto* effect = new TransformEffect;
  widget->setGraphicsEffect(effect);  // the widget owns it from here
  return effect;
}

TransformEffect* TransformEffect::find(const QWidget* widget) {
  return widget ? qobject_cast<TransformEffect*>(widget->graphicsEffect()) : nullptr;
}

void TransformEffect::setScale(qreal scale) {
  if (scale == scale_) return;
  // Unturned and at most full size, the widget stays within its own box, so
  // the box is all that needs drawing again; a changed bounding rectangle
  // would have the whole parent drawn again, every frame of a pulse.
  const bool withinBox = rotation_ == 0 && scale <= 1 && scale_ <= 1;
  scale_ = scale;
  if (!withinBox) updateBoundingRect();
  update();
}

void TransformEffect::setRotation(qreal degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  updateBoundingRect();
  update();
}

void TransformEffect::setOpacity(qreal opacity) {
  opacity = std::clamp<qreal>(opacity, 0, 1);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  update();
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

QRectF TransformEffect::boundingRectFor(const QRectF& sourceRect) const {
  // Grown, never shrunk: the parent must repaint what the widget covered
  // before it scaled down as well as what it covers when it grows.
  return sourceRect.united(aboutCentre(sourceRect).mapRect(sourceRect));
}

void TransformEffect::draw(QPainter* painter) {
  if (opacity_ <= 0) return;
  if (isIdentity()) {
    drawSource(painter);
    return;
  }
  QPoint offset;
  const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
  if (pixmap.isNull()) return;
  const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setOpacity(painter->opacity() * opacity_);
  painter->setTransform(aboutCentre(source), true);
  painter->drawPixmap(offset, pixmap);
  painter->restore();
}

}  // namespace kelvray::ui
