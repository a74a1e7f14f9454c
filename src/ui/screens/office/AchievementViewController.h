#pragma once

#include <cstdint>
#include <vector>

#include "model/career/AchieveType.h"
#include "ui/framework/TQViewController.h"
#include "ui/screens/office/OfficeChrome.h"

namespace kelvray::ui {

class AchievementRow;
class CountingLabel;
class RowList;
class TQButton;

// The achievement tracks still open, each with its next target, how far the
// club has come and the reward waiting to be collected; the balance, which
// counts up as rewards come in; the way to the club's statistics; and the
// leaderboard button, whose caption is the club's score.
class AchievementViewController : public TQViewController {
  Q_OBJECT
 public:
  static constexpr double kMoneyCountSeconds = 1.0;
  static constexpr const char* kShowGameCenter = "observerShowGameCenter";

  explicit AchievementViewController(QWidget* parent = nullptr);

  void languageSetup() override;
  void didAppear() override;

  std::vector<AchieveType> getAchievements() const;
  // The balance, counted to from the value shown over a second when animated.
  void refreshMoneyLabel(CountingLabel* label, bool anim);
  void refreshLeaderboardScore();

  // ---- Presses ----
  void btnBackPressed();
  void btnStatsPressed();
  // The claim button of the track's row.
  void btnClaimPressed(AchieveType type);
  void gameCenterPressed();

  // The tracks listed now, in list order, and their rows.
  const std::vector<AchieveType>& achievements() const { return achievements_; }
  AchievementRow* rowAt(int index) const;
  int rowCount() const;

 private:
  void reloadRows();
  void reloadRow(int index);

  std::vector<AchieveType> achievements_;

  OfficeChrome chrome_;
  CountingLabel* lblMoneyTotal_ = nullptr;
  RowList* tblAchievements_ = nullptr;
  TQButton* btnStats_ = nullptr;
  TQButton* btnGameCenter_ = nullptr;
};

}  // namespace kelvray::ui
