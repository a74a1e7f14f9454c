#pragma once

#include <optional>
#include <vector>

#include "match/MatchReport.h"
#include "ui/framework/TQViewController.h"
#include "rules/summaries/MatchDayIncome.h"
#include "rules/common/MoneyLine.h"
#include "rules/summaries/WeeklyResults.h"

class QLabel;

namespace kelvray {
class SuperLeague;
}

namespace kelvray::ui {

class ElidedLabel;
class MoneyTable;
class ResultsList;
class TQButton;

// After the live match: the week's results league by league, and the user's
// match-day money revealed line by line. Next books the money, the match's
// statistics and achievements, moves the career on a week and goes back to
// the hub; it takes no press until the last line is shown, and books once.
class MatchSummaryViewController : public TQViewController {
  Q_OBJECT
 public:
  explicit MatchSummaryViewController(QWidget* parent = nullptr);
  ~MatchSummaryViewController() override;

  // Every report of the week; set before the screen is shown.
  void setWeeklyReports(MatchReportList reports) { weeklyReports_ = std::move(reports); }
  const MatchReportList& weeklyReports() const { return weeklyReports_; }

  void languageSetup() override;
  void didAppear() override;
  void willDisappear() override;

  void btnNextPressed();
  void btnShowEventsPressed();
  void btnUpPressed();
  void btnDownPressed();
  void btnHomePressed();

  // What the screen shows now.
  const MatchReportPtr& userReport() const { return userReport_; }
  const MatchDayIncome& income() const { return income_; }
  const std::vector<MoneyLine>& moneyEntries() const { return moneyEntries_; }
  const std::vector<WeeklyResults::Row>& rows() const { return rows_; }
  SuperLeague* displayedLeague() const;
  bool isNextEnabled() const { return nextEnabled_; }
  bool hasBooked() const { return booked_; }

 private:
  void animateMoneyRows();
  void rowAnimationComplete();
  void refreshReports(SuperLeague* league);
  void refreshShowEventsButton();
  void setNextEnabled(bool enabled);
  void scrollToUserTeam(bool animated);

  MatchReportList weeklyReports_;
  MatchReportPtr userReport_;
  std::optional<MatchDayFacts> facts_;
  MatchDayIncome income_;
  std::vector<MoneyLine> moneyEntries_;
  std::vector<WeeklyResults::Row> rows_;
  // An index among the world's leagues: never a pointer into the world.
  int displayedLeague_ = -1;
  bool nextEnabled_ = false;
  bool booked_ = false;

  ElidedLabel* titleScores_ = nullptr;
  QLabel* lblMoneyTitle_ = nullptr;
  ResultsList* tblScores_ = nullptr;
  MoneyTable* tblMoney_ = nullptr;
  TQButton* btnShowEvents_ = nullptr;
  TQButton* btnUp_ = nullptr;
  TQButton* btnDown_ = nullptr;
  TQButton* btnHome_ = nullptr;
  TQButton* btnNext_ = nullptr;
};

}  // namespace kelvray::ui
