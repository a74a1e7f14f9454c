#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "rules/match/PitchRowView.h"

class QScrollArea;
class QVBoxLayout;

namespace kelvray {
class RTMatchViewContainer;
}

namespace kelvray::ui {

class PitchRowWidget;
class RatingRowWidget;

// The live team sheets: home on the left, away on the right and the ratings
// column between them, closed until full time. The three lists scroll as
// one, so a rating always sits beside its players.
class TeamSheets final : public QWidget {
  Q_OBJECT
 public:
  using Rows = std::vector<RTMatchViewContainer>;

  static constexpr int kRatingsWidth = 80;
  static constexpr double kRevealSeconds = 0.75;

  explicit TeamSheets(QWidget* parent = nullptr);

  // Redraws every row (and the ratings, without animation) from the rows.
  void reload(const Rows& home, const Rows& away);
  void scrollToTop();

  void hideRatings();
  // Opens the column to its width over `duration` seconds while the
  // ratings of the rows in view count up; then `done`.
  void showRatings(double duration, std::function<void()> done);
  int ratingsWidth() const { return ratingsWidth_; }

  QScrollArea* list(int which) const { return lists_[static_cast<std::size_t>(which)]; }
  const std::vector<PitchRowWidget*>& rows(PitchRowView::Side side) const {
    return side == PitchRowView::Side::Left ? homeRows_ : awayRows_;
  }
  const std::vector<RatingRowWidget*>& ratingRows() const { return ratingRows_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setRatingsWidth(int width);
  void layoutLists();
  void followScroll(int value);
  void refreshRatings(double duration);
  bool isRowInView(int index) const;
  static void rebuild(QVBoxLayout* layout, std::size_t count, const std::function<QWidget*(int)>& make);

  std::array<QScrollArea*, 3> lists_{};
  std::array<QVBoxLayout*, 3> layouts_{};
  std::vector<PitchRowWidget*> homeRows_;
  std::vector<PitchRowWidget*> awayRows_;
  std::vector<RatingRowWidget*> ratingRows_;
  const Rows* home_ = nullptr;
  const Rows* away_ = nullptr;
  int ratingsWidth_ = 0;
  bool following_ = false;
};

}  // namespace kelvray::ui
