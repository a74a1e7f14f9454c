#pragma once

#include <optional>
#include <vector>

#include "ui/framework/TQViewController.h"
#include "rules/common/LeagueTableRowStyle.h"
#include "rules/common/MoneyLine.h"
#include "rules/summaries/SeasonEndPayout.h"

class QLabel;

namespace kelvray {
class SuperLeague;
}

namespace kelvray::ui {

class ElidedLabel;
class LeagueTableList;
class MoneyTable;
class TQButton;

// At the end of a season: the final tables league by league, and the user's
// season-end money revealed line by line. Next empties the inbox, books the
// money, records the season and starts the next one, saves and goes back to
// the hub; it takes no press for the first two seconds, and books once.
class SeasonSummaryViewController : public TQViewController {
  Q_OBJECT
 public:
  explicit SeasonSummaryViewController(QWidget* parent = nullptr);
  ~SeasonSummaryViewController() override;

  void languageSetup() override;
  void didAppear() override;
  void willDisappear() override;

  void btnNextPressed();
  void btnLeagueUpPressed();
  void btnLeagueDownPressed();
  void btnHomePressed();

  // What the screen shows now.
  const std::optional<SeasonEndFacts>& facts() const { return facts_; }
  const SeasonEndPayout& payout() const { return payout_; }
  const std::vector<MoneyLine>& moneyEntries() const { return moneyEntries_; }
  const std::vector<LeagueTableRowStyle::Row>& leagueStanding() const { return leagueStanding_; }
  SuperLeague* displayedLeague() const;
  bool isNextEnabled() const { return nextEnabled_; }
  bool hasBooked() const { return booked_; }

 private:
  void animateMoneyRows();
  void rowAnimationComplete();
  void refreshLeague(SuperLeague* league, bool scrollToUser);
  void scrollToUserTeamIfThere();
  void setNextEnabled(bool enabled);

  std::optional<SeasonEndFacts> facts_;
  SeasonEndPayout payout_;
  std::vector<MoneyLine> moneyEntries_;
  std::vector<LeagueTableRowStyle::Row> leagueStanding_;
  // An index among the world's leagues: never a pointer into the world.
  int displayedLeague_ = -1;
  bool nextEnabled_ = false;
  bool booked_ = false;

  ElidedLabel* lblLeague_ = nullptr;
  QLabel* lblMoneyTitle_ = nullptr;
  LeagueTableList* tblLeague_ = nullptr;
  MoneyTable* tblMoney_ = nullptr;
  TQButton* btnLeagueUp_ = nullptr;
  TQButton* btnLeagueDown_ = nullptr;
  TQButton* btnHome_ = nullptr;
  TQButton* btnNext_ = nullptr;
};

}  // namespace kelvray::ui
