#pragma once

#include <vector>

#include "ui/framework/TQViewController.h"
#include "ui/screens/leagues/LeagueChrome.h"
#include "rules/leagues/LeagueTableRules.h"

namespace kelvray {
class SuperLeague;
}

namespace kelvray::ui {

class LeagueTableHeader;
class PaintedList;
class TQButton;

// A league's table as it stands: place, club, the last five results and the
// season's counts, the leader, promotion and relegation places shaded; or,
// with Finances, the money each place earns. The chevrons walk up and down
// the pyramid (the doubled ones ten tiers at a time), Home goes back to the
// user's league, and the screen opens the league's fixtures, its scorers and
// a tapped club's squad. It never changes the career.
class SuperLeagueViewController : public TQViewController {
  Q_OBJECT
 public:
  explicit SuperLeagueViewController(QWidget* parent = nullptr);
  ~SuperLeagueViewController() override;

  // The league to show; until one is given the screen shows the user's.
  void setDisplayedLeague(SuperLeague* league);
  // Null when the league shown is none (a club that plays in no league).
  SuperLeague* displayedLeague() const;

  void onFirstShow() override;
  void languageSetup() override;
  void didAppear() override;

  void refreshLeague(SuperLeague* league, bool scrollToUser);
  void scrollToUserTeamIfThere();
  void showLeagueUpOrDown(int count);
  void setShowFinances();
  void setShowLeague();

  void btnBackPressed();
  void btnHomePressed();
  void btnFixturesPressed();
  void btnTopScorersPressed();
  void btnFinancesPressed();
  void rowTapped(int row);

  const std::vector<LeagueTableRules::Row>& leagueStanding() const { return leagueStanding_; }
  bool showFinances() const { return showFInances_; }
  PaintedList* table() const { return table_; }

 private:
  void reload();

  // An index among the world's leagues, never a pointer into a world that a
  // load could replace; -1 for none.
  int displayedLeague_ = -1;
  bool leagueGiven_ = false;
  std::vector<LeagueTableRules::Row> leagueStanding_;
  bool showFInances_ = false;

  LeagueChrome chrome_;
  LeagueTableHeader* viewHeadLeague_ = nullptr;
  LeagueTableHeader* viewHeadMoney_ = nullptr;
  PaintedList* table_ = nullptr;
  TQButton* btnHome_ = nullptr;
  TQButton* btnTopScorers_ = nullptr;
  TQButton* btnFixtures_ = nullptr;
  TQButton* btnFinances_ = nullptr;
};

}  // namespace kelvray::ui
