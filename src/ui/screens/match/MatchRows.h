#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#include "rules/match/PitchRowView.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray {
class RTMatchViewContainer;
}

namespace kelvray::ui {

class CountingLabel;

// One row of a live team sheet. The home sheet reads from the left edge
// (position, name, then the icons towards the middle); the away sheet is
// its mirror image, so both sheets face the ratings column between them.
class PitchRowWidget final : public QWidget {
  Q_OBJECT
 public:
  PitchRowWidget(PitchRowView::Side side, int index, QWidget* parent = nullptr);

  void setRow(const RTMatchViewContainer& row);

  QLabel* positionLabel() const { return position_; }
  QLabel* nameLabel() const { return name_; }
  // The icon of a kind when it is shown; null when hidden.
  QLabel* shownIcon(const char* objectName) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* icon(const char* objectName);
  QLabel* count(const char* objectName);
  void setIcon(QLabel* label, const std::string& image);

  PitchRowView::Side side_;
  int index_;
  QLabel* position_;
  ElidedLabel* name_;
  QLabel* sub_;
  QLabel* card_;
  QLabel* injury_;
  QLabel* goal_;
  QLabel* goals_;
  QLabel* assist_;
  QLabel* assists_;
};

// One row of the ratings column: the home row's rating beside the away
// row's, counted up and faded in when the column opens at full time.
class RatingRowWidget final : public QWidget {
  Q_OBJECT
 public:
  RatingRowWidget(int index, QWidget* parent = nullptr);

  // Shown at once with no duration; else from nothing, counting up over
  // `duration` and fading in over its last three quarters.
  void setRatings(const RTMatchViewContainer* home, const RTMatchViewContainer* away, double duration);

  CountingLabel* homeRating() const { return ratings_[0]; }
  CountingLabel* awayRating() const { return ratings_[1]; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Shows each rating only while its half of the row holds it whole.
  void fitRatings();

  int index_;
  std::array<CountingLabel*, 2> ratings_{};
};

}  // namespace kelvray::ui
