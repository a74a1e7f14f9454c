#pragma once

#include <QColor>
#include <functional>

class QWidget;

namespace kelvray::ui {

// The game's view animations. They keep no state of their own: what runs is
// held by the widget (see ViewAnimation) and goes with it. Scale and alpha
// are drawn through the widget's TransformEffect. Completions fall on the
// game's dispatcher, told whether the animation finished: one removed or
// replaced before its end reports false; one that goes with its widget
// never reports.
class GfxHelper {
 public:
  // Keys the animations run under, one of each per widget.
  static constexpr const char* kPulseKey = "pulse";
  static constexpr const char* kPopInKey = "popIn";
  static constexpr const char* kAlphaKey = "alpha";
  static constexpr const char* kFlashKey = "flash";

  // Breathes the widget's scale out to `scale` over `duration` seconds and
  // back over as long again, ease-in-ease-out, without end: one period is
  // twice `duration`. Runs until removePulse or the widget goes, drawn only
  // when the widget's edge has moved a step, and waits while the widget is
  // hidden (see PulseMotion).
  static void pulse(QWidget* view, double scale, double duration);
  static void removePulse(QWidget* view);
  static bool isPulsing(const QWidget* view);

  // Scale `from` at once; after `delay` seconds, to `to` over `duration`;
  // then to `resting` over half of `duration`; then `completion(true)`.
  static void popIn(QWidget* view, double from, double to, double resting, double duration, double delay,
                    std::function<void(bool finished)> completion = {});

  // The background becomes `colour` at once and eases out to
  // `restingColour` over `duration` seconds; then `completion(true)`. The colour
  // goes to the palette's window and base roles, so labels, panels and text
  // fields all show it.
  static void flash(QWidget* view, double duration, const QColor& colour, const QColor& restingColour,
                    std::function<void(bool finished)> completion = {});

  // The widget's alpha: at once, or animated over `duration` seconds.
  static void setAlpha(QWidget* view, double alpha);
  static void animateAlpha(QWidget* view, double alpha, double duration);
  // As drawn now: 1 for a widget nothing has faded or scaled.
  static double alpha(const QWidget* view);
  // The alpha the widget is at or fading to (1 when never faded).
  static double restingAlpha(const QWidget* view);
  static double scale(const QWidget* view);

  // Stops every animation of the widget, leaving each at its end state.
  static void removeAllAnimations(QWidget* view);

  // Paints the widget's background in `colour` (window and base roles).
  static void setBackground(QWidget* view, const QColor& colour);
};

}  // namespace kelvray::ui
