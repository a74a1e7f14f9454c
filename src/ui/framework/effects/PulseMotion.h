#pragma once

#include <QEasingCurve>
#include <QPointer>
#include <QSequentialAnimationGroup>
#include <vector>

class QWidget;

namespace kelvray::ui {

class TransformEffect;

// The breathing of GfxHelper::pulse: the scale eases from `resting` out to
// `peak` over one leg and back over another, for ever (one loop is out and
// back). It is drawn a frame at a time, one each time the widget's farthest
// edge has moved a step, and the loop is made of pauses that end at those
// moments: while nothing else on screen moves, Qt's animation timer then
// sleeps from one step to the next instead of ticking sixty times a second,
// and a slow pulse costs a dozen or so frames a second. Paused while the
// widget is hidden.
class PulseMotion final : public QSequentialAnimationGroup {
  Q_OBJECT

 public:
  // How far the edge moves between frames, in the game's pixels (never less
  // than a device pixel): on the window the game opens on a 1080p screen,
  // two device pixels. Finer steps cost frames no one sees.
  static constexpr double kStepPixels = 0.75;
  // The shortest wait between two frames, in milliseconds.
  static constexpr int kShortestFrame = 16;

  PulseMotion(QWidget* view, TransformEffect* effect, qreal resting, qreal peak, double legSeconds);
  ~PulseMotion() override;

  // The moments in a loop, in milliseconds, at which a frame is drawn.
  std::vector<int> frameTimes() const;

 protected:
  void updateCurrentTime(int currentTime) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A moment in the loop at which the drawn scale becomes `step` steps out
  // of `resting`.
  struct Change {
    int at;
    int step;
  };

  // The steps and the pauses between frames, for the widget's size now.
  void plan();
  void replan();
  int stepAt(int time) const;

  QPointer<QWidget> view_;
  QPointer<TransformEffect> effect_;
  qreal resting_;
  qreal peak_;
  int leg_;
  QEasingCurve curve_;

  int steps_ = 0;  // steps of one leg
  std::vector<Change> changes_;
  bool replanning_ = false;
};

}  // namespace kelvray::ui
