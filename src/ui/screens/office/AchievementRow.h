#pragma once

#include <functional>

#include "model/career/AchieveType.h"
#include "rules/office/AchievementRules.h"
#include "ui/framework/controls/SummaryWidgets.h"

class QLabel;

namespace kelvray::ui {

class CountingLabel;
class TQButton;
class TQProgressBar;

// One open achievement track: its icon and next target, the way to that
// target as a bar and a percentage that both fill over a second, and the
// button that collects the reward waiting. The parts sit on a strip that
// can slide in across the row while the row's stripe stays put.
class AchievementRow : public ShadedRow {
  Q_OBJECT
 public:
  static constexpr double kFillSeconds = 1.0;
  static constexpr double kSlideSeconds = 0.3;
  static constexpr std::uint32_t kBarColour = 0x0066CCFF;
  static constexpr std::uint32_t kBarRim = 0x00000000;
  static constexpr std::uint32_t kBarBackground = 0xFFFFFF10;

  AchievementRow(QWidget* parent, int index);

  // Shows the track afresh: bar and percentage count up from 0.
  void fill(const AchievementRules::Row& row);
  // Slides the strip in from the left edge.
  void slideIn();

  AchieveType type() const { return type_; }
  TQButton* claimButton() const { return btnClaim_; }
  TQProgressBar* progressBar() const { return progress_; }
  CountingLabel* percentLabel() const { return lblPercent_; }
  QWidget* strip() const { return strip_; }

  void setOnClaim(std::function<void(AchieveType)> onClaim) { onClaim_ = std::move(onClaim); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitDescription(const QString& text);

  AchieveType type_ = 0;
  std::function<void(AchieveType)> onClaim_;
  QWidget* strip_ = nullptr;
  QLabel* imgIcon_ = nullptr;
  QLabel* lblDesc_ = nullptr;
  TQProgressBar* progress_ = nullptr;
  CountingLabel* lblPercent_ = nullptr;
  TQButton* btnClaim_ = nullptr;
};

}  // namespace kelvray::ui
