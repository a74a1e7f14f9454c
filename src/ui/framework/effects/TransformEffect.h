#pragma once

#include <QGraphicsEffect>
#include <QTransform>

class QWidget;

namespace kelvray::ui {

// Scale, rotation and opacity for a widget, drawn about its centre. Widgets
// have no transform of their own, and a widget takes only one graphics
// effect, so every animation that scales, turns or fades a widget animates
// these three properties of one shared effect (see `of`).
class TransformEffect final : public QGraphicsEffect {
  Q_OBJECT
  Q_PROPERTY(qreal scale READ scale WRITE setScale)
  Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
  Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

 public:
  explicit TransformEffect(QObject* parent = nullptr);

  // The widget's effect, installed on first use. Another kind of effect
  // already on the widget is replaced.
  static TransformEffect* of(QWidget* widget);
  // The widget's effect when it has one, else nullptr.
  static TransformEffect* find(const QWidget* widget);

  qreal scale() const { return scale_; }
  void setScale(qreal scale);
  // Degrees, clockwise.
  qreal rotation() const { return rotation_; }
  void setRotation(qreal degrees);
  qreal opacity() const { return opacity_; }
  void setOpacity(qreal opacity);

  // The opacity the widget is at or on its way to: what a fade will leave.
  // Kept apart from `opacity`, which is the value drawn this frame.
  qreal restingOpacity() const { return restingOpacity_; }
  void setRestingOpacity(qreal opacity) { restingOpacity_ = opacity; }

  bool isIdentity() const { return scale_ == 1 && rotation_ == 0 && opacity_ == 1; }

  QRectF boundingRectFor(const QRectF& sourceRect) const override;

 protected:
  void draw(QPainter* painter) override;

 private:
  QTransform aboutCentre(const QRectF& rect) const;

  qreal scale_ = 1;
  qreal rotation_ = 0;
  qreal opacity_ = 1;
  qreal restingOpacity_ = 1;
};

}  // namespace kelvray::ui
