#pragma once

#include <QEasingCurve>

namespace kelvray::ui::curves {

// The timing curves the game's animations were tuned with, as the cubic
// Béziers they are, rather than Qt's nearest polynomial curves.
inline QEasingCurve bezier(qreal x1, qreal y1, qreal x2, qreal y2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return curve;
}

inline QEasingCurve easeInEaseOut() { return bezier(0.42, 0, 0.58, 1); }
inline QEasingCurve easeOut() { return bezier(0, 0, 0.58, 1); }
inline QEasingCurve easeIn() { return bezier(0.42, 0, 1, 1); }
// What an animation gets when it names no curve.
inline QEasingCurve standard() { return easeInEaseOut(); }

// Seconds to whole milliseconds for Qt's animations, never negative.
inline int toMilliseconds(double seconds) { return seconds > 0 ? static_cast<int>(seconds * 1000 + 0.5) : 0; }

}  // namespace kelvray::ui::curves
