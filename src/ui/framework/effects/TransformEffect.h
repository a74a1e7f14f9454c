#pragma once

#include <QGraphicsEffect>
#include <QPixmap>
#include <QPointer>
#include <QTransform>

class QWidget;

namespace kelvray::ui {

// Scale, rotation and opacity for a widget, drawn about its centre. Widgets
// have no transform of their own, and a widget takes only one graphics
// effect, so every animation that scales, turns or fades a widget animates
// these three properties of one shared effect (see `of`).
//
// Away from rest the widget is drawn from a picture of it, taken once and
// taken again only after something in the window asked for a repaint that
// the effect's own frames (`stepScale`) did not: a widget breathing on an
// idle screen is never rendered again, only its picture redrawn. A change
// only repaints what the widget covered before and covers now, never the
// whole of its parent.
class TransformEffect final : public QGraphicsEffect {
  Q_OBJECT
  Q_PROPERTY(qreal scale READ scale WRITE setScale)
  Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
  Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

 public:
  // The widget's effect, installed on first use. Another kind of effect
  // already on the widget is replaced.
  static TransformEffect* of(QWidget* widget);
  // The widget's effect when it has one, else nullptr.
  static TransformEffect* find(const QWidget* widget);

  qreal scale() const { return scale_; }
  void setScale(qreal scale);
  // A frame of a motion that keeps its own time: the scale, with what it
  // changes repainted at once from the picture, and nothing else redrawn.
  void stepScale(qreal scale);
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

  // Where the widget is drawn now, in its parent's coordinates, with the
  // pixel its smoothed edges may reach.
  QRect drawnRect() const;

  QRectF boundingRectFor(const QRectF& sourceRect) const override;

 protected:
  void draw(QPainter* painter) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TransformEffect(QWidget* widget);
  QTransform aboutCentre(const QRectF& rect) const;
  // At rest yet drawn from the picture: a motion's frame passed through
  // rest on its way. A value set (not a frame) lets the widget draw itself
  // again, even the value it has.
  bool heldAtRest() const { return isIdentity() && !picture_.isNull(); }
  // After a change of scale, turn or opacity: repaints what the widget
  // covered `before` and covers now.
  void changed(const QRect& before, bool ownFrame);
  // Repaints `area` of the parent (of the widget when it is a window),
  // later with the window's other changes or now as the effect's own frame.
  void repaint(const QRect& area, bool now);
  void watchWindow();

  QPointer<QWidget> widget_;
  qreal scale_ = 1;
  qreal rotation_ = 0;
  qreal opacity_ = 1;
  qreal restingOpacity_ = 1;

  QPixmap picture_;
  QPoint pictureOffset_;
  bool pictureFresh_ = false;
  // The window whose repaints tell the picture it may be out of date.
  QPointer<QWidget> watched_;
};

}  // namespace kelvray::ui
