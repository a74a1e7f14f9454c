#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/framework/effects/PendingCompletion.h"
#include "rules/common/ProgressGeometry.h"

#include <QVariantAnimation>

namespace kelvray::ui {

// A rounded bar that fills from 0 to 1, from the left (mode 0) or the right
// (mode 1), at once or animated with a completion, and that can sweep a
// chevron across itself to show it is full.
//
// The fill follows the bar's size: a bar laid out after its fraction was
// set still shows that fraction.
class TQProgressBar : public QWidget {
  Q_OBJECT

 public:
  explicit TQProgressBar(QWidget* parent = nullptr);

  // Empty, mode 0, the game's bar colours.
  void buildProgressBar();

  // The fill for fraction f (clamped to 0..1) at once. A fill animation
  // still running stops here and its completion never runs.
  void setProgressBar(float f);
  // Animates the fill to f over d seconds. `completion` runs once, when
  // this animation reaches its end; not when another fill (animated or not)
  // replaces it first, nor when the bar goes.
  void setProgressBarWithAnim(float f, double d, std::function<void()> completion = {});

  void setColourBar(const QColor& bar, const QColor& rim, const QColor& background);
  void setColourBar(const QColor& bar, const QColor& background);
  void setBarColour(const QColor& colour);
  // The rim is drawn half a pixel wide.
  void setRimColour(const QColor& colour);
  void setUnderlayColour(const QColor& colour);
  QColor barColour() const { return bar_; }
  QColor rimColour() const { return rim_; }
  QColor underlayColour() const { return underlay_; }

  void setScrollModeLeftToRight();
  void setScrollModeRightToLeft();
  int scrollMode() const { return mode_; }
  // "IconRightChevronWhite" in mode 0, "IconLeftChevronWhite" in mode 1.
  const QString& chevronImageName() const { return chevronName_; }

  // A chevron sweeping across the bar without end, every 1.8 seconds.
  void animateMaxed();
  // Each sweep takes d seconds, fading in to 0.6 as it goes.
  void startMaxAnimation(double d);
  // Hides the chevron.
  void stopMaxAnimation();
  bool isMaxAnimating() const;
  // Holds the sweep still as it is `seconds` into a sweep (for pictures).
  void seekMaxAnimation(double seconds);

  void setEdgeAntialiasing(bool on);
  bool edgeAntialiasing() const { return antialias_; }

  // The fill as drawn now, in the bar's coordinates.
  ProgressGeometry::Rect progressFrame() const;
  // The fraction drawn now.
  double shownFraction() const { return fraction_; }
  bool isAnimatingFill() const { return fillEnd_.isPending(); }
  double cornerRadius() const { return ProgressGeometry::cornerRadius(height()); }
  bool isChevronVisible() const { return chevronShown_; }
  // The chevron's square and alpha as drawn now.
  QRectF chevronFrame() const;
  double chevronAlpha() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void stopFill();
  void setChevronImage(const QString& name);
  double sweepProgress() const;
  QPixmap chevronPixmap() const;

  double fraction_ = 0;
  int mode_ = 0;
  QColor bar_;
  QColor rim_;
  QColor underlay_;
  bool antialias_ = true;

  QPointer<QVariantAnimation> fill_;
  PendingCompletion fillEnd_;

  QString chevronName_;
  bool chevronShown_ = false;
  QPointer<QVariantAnimation> sweep_;
};

}  // namespace kelvray::ui
